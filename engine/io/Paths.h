#pragma once
#include <string>

namespace engine {

// Where the game reads its shipped data and keeps the player's.
class Paths {
public:
    // POOL_ASSETS_DIR, else assets/ beside the executable, else the source tree's assets/.
    static std::string AssetsRoot();
    static std::string ResourcesPath() { return AssetsRoot() + "/Resources"; }
    static std::string StreamingAssetsPath() { return AssetsRoot() + "/StreamingAssets"; }
    // What the build makes (the sound clips), laid out like the assets folder and kept out of the
    // source tree: generated-assets/ beside the executable or one folder up, else the build folder
    // this binary was built in.
    static std::string GeneratedAssetsRoot();
    // A file under StreamingAssets ("Audio/Pocket.wav"): the build's own when it made one, else the
    // shipped one (which need not exist).
    static std::string StreamingAssetFile(const std::string& relative);
    // POOL_DATA_DIR, else the platform's per-user data folder ($XDG_DATA_HOME/pool on Linux).
    // Created when missing. Re-read on every call so tests can point it elsewhere.
    static std::string PersistentDataPath();
    static void SetExecutablePath(const std::string& argv0);
};

}  // namespace engine
