#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/LoggerHelper.h"
#include "engine/core/Routine.h"
#include "engine/io/Nrbf.h"

namespace game {

// The app's folders, binary serialization of records, and fetching a file by URL.
//
// The streaming-assets folder keeps its package form ("jar:file://" + data path + "!/assets/");
// on this desktop build the data path is the assets root and anything under "!/assets/" is read
// from assets/StreamingAssets.
class StreamTools {
public:
    // The library every record's class belongs to in the binary form.
    static constexpr const char* LibraryName = "PoolGame, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    static std::string GetStreamingAssetsPath(bool usePrefix);
    // The package form for a given data path.
    static std::string StreamingAssetsPathFor(const std::string& dataPath, bool usePrefix);
    static std::string GetPersistentDataPath();
    static std::string GetStreamingAssetsPathInEditor() { return "Assets/StreamingAssets/"; }
    // Where a URL or path of the app is on disk: a streaming-assets URL maps into
    // StreamingAssets (the build's generated file first), "file://" is dropped; nothing for other
    // schemes (http, ...).
    static std::optional<std::string> LocalPathOf(const std::string& url);

    template <engine::NrbfRecord T>
    static std::vector<uint8_t> SerializeObject(const T& record) {
        return engine::Nrbf::Serialize(record, LibraryName);
    }
    // Writes the binary form to the file, creating the folder before the last "/" first. The file
    // is replaced whole or not at all. False (and a log line) on failure.
    template <engine::NrbfRecord T>
    static bool SerializeObject(const T& record, const std::string& fileName) {
        std::string error;
        const std::vector<uint8_t> bytes = engine::Nrbf::Serialize(record, LibraryName, &error);
        if (bytes.empty()) {
            engine::LoggerHelper::Except(std::runtime_error("cannot serialize " + std::string(T::NrbfTypeName) + ": " + error));
            return false;
        }
        return WriteBytes(bytes, fileName);
    }

    // Nothing (and a debug line) when the bytes are not a T.
    template <engine::NrbfRecord T>
    static std::optional<T> DeserializeObject(std::span<const uint8_t> bytes) {
        std::string error;
        auto r = engine::Nrbf::Deserialize<T>(bytes, &error);
        if (!r) engine::LoggerHelper::Debug(error, false);
        return r;
    }
    // An empty file gives a default T (and an error line); a missing or unreadable file or bad
    // content gives nothing (and a debug line).
    template <engine::NrbfRecord T>
    static std::optional<T> DeserializeObject(const std::string& fileName) {
        std::string error;
        auto bytes = ReadBytes(fileName, error);
        if (!bytes) {
            engine::LoggerHelper::Debug(error, false);
            return std::nullopt;
        }
        if (bytes->empty()) {
            engine::LoggerHelper::Error("File : " + fileName + " content is null", false);
            return T{};
        }
        return DeserializeObject<T>(std::span<const uint8_t>(*bytes));
    }

    template <engine::NrbfRecord T>
    static std::optional<T> Clone(const T& record) {
        return DeserializeObject<T>(std::span<const uint8_t>(SerializeObject(record)));
    }

    struct FetchResult {
        std::vector<uint8_t> bytes;
        std::string error;  // empty on success
    };
    // Reads a URL or path without blocking the frame loop; gives up after `timeoutSeconds` of
    // real time. Only local files (and streaming-assets URLs) exist on this build.
    static engine::Routine Fetch(std::string url, std::function<void(const FetchResult&)> done,
                                 float timeoutSeconds = DefaultTimeout);
    static constexpr float DefaultTimeout = 10.0f;

    // Fetches the URL and delivers the deserialized T, or nothing when the fetch or the
    // deserialization failed (the error is logged).
    template <engine::NrbfRecord T>
    static engine::Routine LoadBytes(std::string filePath, std::function<void(std::optional<T>)> callback,
                                     float timeoutSeconds = DefaultTimeout) {
        std::optional<T> result;
        // Named, not a temporary inside co_await: GCC 12.2 destroys such temporaries twice.
        engine::Routine fetch = Fetch(
            filePath,
            [&result](const FetchResult& r) {
                if (!r.error.empty()) {
                    engine::LoggerHelper::Error(r.error, false);
                    return;
                }
                result = DeserializeObject<T>(std::span<const uint8_t>(r.bytes));
            },
            timeoutSeconds);
        co_await fetch;
        if (callback) callback(std::move(result));
    }

    // The files of a folder (matching `pattern` with * and ? when it is not empty), sorted by
    // name, without those whose extension is "meta". Nothing when the folder does not exist.
    static std::vector<std::filesystem::path> GetAllFile(const std::string& path, const std::string& pattern);
    // Creates the folder; an existing one is deleted with its contents first when
    // `deleteIfExist` is set, and left alone otherwise.
    static void CreateFold(const std::string& path, bool deleteIfExist);

    // Whole-file helpers behind the above; never throw.
    static std::optional<std::vector<uint8_t>> ReadBytes(const std::string& fileName, std::string& error);
    static bool WriteBytes(std::span<const uint8_t> bytes, const std::string& fileName);
    static bool MatchesPattern(const std::string& name, const std::string& pattern);
};

}  // namespace game
