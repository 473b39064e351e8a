/*
 * Finds the data folders at run time from an environment variable, the executable's folder and
 * built-in fallback paths. SetExecutablePath fills the shared g_exeDir, so it has to run before
 * the lookups if folders near the executable are to be tried. The asset lookups cache nothing and
 * probe the disk again on each call.
 */
#include "engine/io/Paths.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/DataFolder.h"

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
        // With the executable in /a/bin this tries /a/bin/assets, then /a/assets; a candidate
        // counts only if it holds a Resources folder.
        for (const fs::path& cand : {fs::path(g_exeDir) / "assets", fs::path(g_exeDir) / ".." / "assets"})
            if (fs::is_directory(cand / "Resources", ec)) return fs::weakly_canonical(cand, ec).string();
    }
    return POOL_SOURCE_ASSETS;
}

std::string Paths::GeneratedAssetsRoot() {
    if (!g_exeDir.empty()) {
        std::error_code ec;
        const fs::path exe(g_exeDir);
        for (const fs::path& cand : {exe / "generated-assets", exe / ".." / "generated-assets"})
            if (fs::is_directory(cand, ec)) return fs::weakly_canonical(cand, ec).string();
    }
    return POOL_GENERATED_ASSETS;
}

std::string Paths::StreamingAssetFile(const std::string& relative) {
    std::error_code ec;
    const std::string generated = GeneratedAssetsRoot() + "/StreamingAssets/" + relative;
    if (fs::is_regular_file(generated, ec)) return generated;
    return StreamingAssetsPath() + "/" + relative;
}

std::string Paths::PersistentDataPath() { return PlayerDataFolder(); }

}  // namespace engine
