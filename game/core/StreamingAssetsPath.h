#pragma once
#include <string>

namespace game {

// The address of the streaming-assets folder inside the installed package: "jar:file://" (only
// with the prefix) + the data path + "!/assets/". With the prefix it is a URL for the download
// facility; without it, a plain path. The file helpers and the shared state both build on it.
namespace StreamingAssetsPath {
inline constexpr const char* JarPrefix = "jar:file://";
inline constexpr const char* PackageAssets = "!/assets/";

std::string For(const std::string& dataPath, bool usePrefix);
// For the app's own assets root.
std::string Get(bool usePrefix);
}  // namespace StreamingAssetsPath

}  // namespace game
