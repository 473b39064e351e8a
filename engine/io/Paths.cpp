#include "engine/io/Paths.h"

#include <SDL2/SDL_filesystem.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace engine {

namespace {
std::string g_exeDir;
}

void Paths::SetExecutablePath(const std::string& argv0) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::path(argv0), ec);
    g_exeDir = p.parent_path().string();
}

std::string Paths::AssetsRoot() {
    if (const char* env = std::getenv("POOL_ASSETS_DIR"); env && *env) return env;
    if (!g_exeDir.empty()) {
        std::error_code ec;
        for (const fs::path& cand : {fs::path(g_exeDir) / "assets", fs::path(g_exeDir) / ".." / "assets"})
            if (fs::is_directory(cand / "Resources", ec)) return fs::weakly_canonical(cand, ec).string();
    }
    return POOL_SOURCE_ASSETS;
}

std::string Paths::PersistentDataPath() {
    std::string dir;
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
    fs::create_directories(dir, ec);
    return dir;
}

}  // namespace engine
