/*
 * Picks the player's data folder from the environment, then SDL, then the home directory, and
 * creates it.
 */
#include "engine/core/DataFolder.h"

#include <SDL2/SDL_filesystem.h>

#include <cstdlib>
#include <filesystem>

namespace engine {

std::string PlayerDataFolder() {
    std::string dir;
    // An empty variable counts as unset.
    if (const char* env = std::getenv("POOL_DATA_DIR"); env && *env) {
        dir = env;
    } else if (char* pref = SDL_GetPrefPath("", "pool")) {
        dir = pref;
        SDL_free(pref);
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    } else {
        const char* home = std::getenv("HOME");
        dir = std::string(home ? home : ".") + "/.local/share/pool";
    }
    std::error_code ec;
    // With ec a failure does not throw; the path is returned regardless.
    std::filesystem::create_directories(dir, ec);
    return dir;
}

}  // namespace engine
