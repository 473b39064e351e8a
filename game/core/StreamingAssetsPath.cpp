/*
 * Joins the parts by plain concatenation, adding no separator; Get supplies the engine's assets
 * root as the data path.
 */
#include "game/core/StreamingAssetsPath.h"

#include "engine/io/Paths.h"

namespace game::StreamingAssetsPath {

std::string For(const std::string& dataPath, bool usePrefix) {
    return (usePrefix ? std::string(JarPrefix) : std::string()) + dataPath + PackageAssets;
}

std::string Get(bool usePrefix) { return For(engine::Paths::AssetsRoot(), usePrefix); }

}  // namespace game::StreamingAssetsPath
