/*
 * Resolves the app's URLs to disk paths and reads, writes and lists files there. Fetch does its
 * reading on a detached thread and polls for the result from a routine, so that the caller's
 * frames go on; the other helpers block. Failures come back as error text, an empty optional or
 * false, or are just logged, and the file system queries take an error_code instead of throwing.
 */
#include "game/storage/StreamTools.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "game/core/StreamingAssetsPath.h"

namespace fs = std::filesystem;

namespace game {

namespace {
constexpr const char* kFilePrefix = "file://";
constexpr const char* kPackageAssets = StreamingAssetsPath::PackageAssets;

// rfind with position 0 tests only the start of the string and does not search the rest.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// A read in flight, shared by the reading thread and the waiting routine.
struct PendingRead {
    // Set last by the reading thread; bytes and error may be read only after this is seen as true.
    std::atomic<bool> ready{false};
    std::optional<std::vector<uint8_t>> bytes;
    std::string error;
};
}  // namespace

std::string StreamTools::StreamingAssetsPathFor(const std::string& dataPath, bool usePrefix) {
    return StreamingAssetsPath::For(dataPath, usePrefix);
}

std::string StreamTools::GetStreamingAssetsPath(bool usePrefix) { return StreamingAssetsPath::Get(usePrefix); }

std::string StreamTools::GetPersistentDataPath() { return engine::Paths::PersistentDataPath() + "//"; }

std::optional<std::string> StreamTools::LocalPathOf(const std::string& url) {
    const size_t inPackage = url.find(kPackageAssets);
    if (inPackage != std::string::npos)
        return engine::Paths::StreamingAssetFile(url.substr(inPackage + std::string(kPackageAssets).size()));
    if (StartsWith(url, kFilePrefix)) return url.substr(std::string(kFilePrefix).size());
    if (url.find("://") != std::string::npos) return std::nullopt;
    return url;
}

std::optional<std::vector<uint8_t>> StreamTools::ReadBytes(const std::string& fileName, std::string& error) {
    std::error_code ec;
    // Also turns away folders, which some platforms let a stream open.
    if (!fs::is_regular_file(fileName, ec)) {
        error = "Could not find file \"" + fileName + "\"";
        return std::nullopt;
    }
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        error = "cannot open \"" + fileName + "\"";
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read \"" + fileName + "\"";
        return std::nullopt;
    }
    return bytes;
}

bool StreamTools::WriteBytes(std::span<const uint8_t> bytes, const std::string& fileName) {
    const size_t slash = fileName.rfind('/');
    // A name without a slash, or with only a leading one such as "/a.bin", has no folder to
    // create.
    if (slash != std::string::npos && slash > 0) {
        std::error_code ec;
        const std::string folder = fileName.substr(0, slash);
        if (!fs::is_directory(folder, ec)) fs::create_directories(folder, ec);
        if (ec) {
            engine::LoggerHelper::Error("cannot create folder " + folder + ": " + ec.message(), false);
            return false;
        }
    }
    if (!engine::WriteFileAtomic(fileName, std::string(bytes.begin(), bytes.end()))) {
        engine::LoggerHelper::Error("cannot write " + fileName, false);
        return false;
    }
    return true;
}

engine::Routine StreamTools::Fetch(std::string url, std::function<void(const FetchResult&)> done, float timeoutSeconds) {
    FetchResult result;
    const std::optional<std::string> local = LocalPathOf(url);
    if (!local) {
        result.error = "cannot fetch " + url + ": only local files can be read";
        if (done) done(result);
        co_return;
    }
    // Shared ownership lets an abandoned read finish into memory that still exists after the
    // routine has ended.
    auto pending = std::make_shared<PendingRead>();
    // A slow disk must not stall frames; a read that outlives the time-out is abandoned.
    std::thread([pending, path = *local] {
        pending->bytes = ReadBytes(path, pending->error);
        pending->ready.store(true, std::memory_order_release);
    }).detach();
    // Wall-clock time: the frame clock of a headless run can outpace the disk.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(timeoutSeconds));
    auto finished = [pending, deadline] {
        return pending->ready.load(std::memory_order_acquire) || std::chrono::steady_clock::now() >= deadline;
    };
    co_await engine::Until(finished);
    // Readiness is checked again rather than the clock, so a read that completes right at the
    // deadline still delivers its bytes.
    if (!pending->ready.load(std::memory_order_acquire)) result.error = "timed out reading " + url;
    else if (!pending->bytes) result.error = pending->error;
    else result.bytes = std::move(*pending->bytes);
    if (done) done(result);
}

bool StreamTools::MatchesPattern(const std::string& name, const std::string& pattern) {
    // Iterative wildcard match with one backtrack point for the last '*'.
    size_t n = 0, p = 0, starP = std::string::npos, starN = 0;
    // On a mismatch the last star takes one more character and matching resumes behind it. For
    // "*.bin" and "a.b.bin", the first try fails at the second dot, the star grows to "a.b", and
    // ".bin" then matches the end.
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The name is used up here, so the pattern matches only if nothing but stars was left of it.
    return p == pattern.size();
}

std::vector<fs::path> StreamTools::GetAllFile(const std::string& path, const std::string& pattern) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(path, ec)) return files;
    for (const auto& entry : fs::directory_iterator(path, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const std::string name = entry.path().filename().string();
        const size_t dot = name.rfind('.');
        // Without a dot the whole name counts as the extension.
        const std::string extension = dot == std::string::npos ? name : name.substr(dot + 1);
        if (extension == "meta") continue;
        if (!pattern.empty() && !MatchesPattern(name, pattern)) continue;
        files.push_back(entry.path());
    }
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

void StreamTools::CreateFold(const std::string& path, bool deleteIfExist) {
    std::error_code ec;
    // True for a plain file as well, so with deleteIfExist a file of this name is removed too.
    if (fs::exists(path, ec)) {
        if (!deleteIfExist) return;
        fs::remove_all(path, ec);
        if (ec) {
            engine::LoggerHelper::Error("cannot delete folder " + path + ": " + ec.message(), false);
            // Stops here so that a partly deleted folder is not taken for a fresh one.
            return;
        }
    }
    fs::create_directories(path, ec);
    if (ec) engine::LoggerHelper::Error("cannot create folder " + path + ": " + ec.message(), false);
}

}  // namespace game
