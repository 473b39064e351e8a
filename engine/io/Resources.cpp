/*
 * Keeps a process-wide table of factories by path and, separately, turns resource paths into files
 * under the Resources folder and reads them whole. Instantiate uses only the table, while LoadText
 * and LoadBytes go through ResolvePath and then the free read functions. The table has no lock, so
 * registering while another thread looks up needs outside synchronisation.
 */
#include "engine/io/Resources.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

#include "engine/core/LoggerHelper.h"
#include "engine/io/Paths.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
std::map<std::string, Resources::Factory>& Registry() {
    // Built on first use, so Register can run from static initialisers in other source files
    // whatever their order.
    static std::map<std::string, Resources::Factory> r;
    return r;
}
}  // namespace

const std::vector<std::string>& Resources::KnownExtensions() {
    // Order decides which file wins: the empty entry lets a path that already carries its
    // extension match as is, and "Cfg/Common" picks Common.xml over Common.json.
    static const std::vector<std::string> ext{"", ".xml", ".txt", ".json", ".asset", ".bytes", ".csv"};
    return ext;
}

void Resources::Register(const std::string& path, Factory factory) { Registry()[path] = std::move(factory); }
bool Resources::Has(const std::string& path) { return Registry().count(path) != 0; }

GameObject* Resources::Instantiate(const std::string& path, Transform* parent) {
    auto it = Registry().find(path);
    if (it == Registry().end()) {
        LoggerHelper::Error("no template for resource \"" + path + "\"", false);
        return nullptr;
    }
    return it->second(parent);
}

std::string Resources::ResolvePath(const std::string& path) {
    // This also rejects two dots inside a name, such as "a..b".
    if (path.find("..") != std::string::npos) return "";  // resource paths stay inside the folder
    const std::string base = Paths::ResourcesPath() + "/" + path;
    std::error_code ec;
    for (const auto& e : KnownExtensions())
        if (fs::is_regular_file(base + e, ec)) return base + e;
    return "";
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    const std::string file = ResolvePath(path);
    if (file.empty()) {
        LoggerHelper::Warning("resource not found: " + path, false);
        return std::nullopt;
    }
    return ReadTextFile(file);
}

std::optional<std::vector<unsigned char>> Resources::LoadBytes(const std::string& path) {
    const std::string file = ResolvePath(path);
    if (file.empty()) {
        LoggerHelper::Warning("resource not found: " + path, false);
        return std::nullopt;
    }
    return ReadBinaryFile(file);
}

std::optional<std::string> ReadTextFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // An empty file inserts nothing and sets failbit on ss, not badbit on in, so the result is an
    // empty string rather than nullopt.
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

std::optional<std::vector<unsigned char>> ReadBinaryFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool WriteFileAtomic(const std::string& file, const std::string& data) {
    std::error_code ec;
    fs::create_directories(fs::path(file).parent_path(), ec);
    const std::string tmp = file + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    // The data is pushed to disk before the rename; otherwise a crash could leave the target's
    // name on a file with missing contents.
    const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size() && std::fflush(f) == 0 &&
                    ::fsync(fileno(f)) == 0;
    std::fclose(f);
    if (!ok) {
        fs::remove(tmp, ec);
        return false;
    }
    fs::rename(tmp, file, ec);
    return !ec;
}

}  // namespace engine
