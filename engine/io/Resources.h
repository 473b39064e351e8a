#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// Templates and text assets by resource path ("UI/TextDialog", "Cfg/Common").
class Resources {
public:
    using Factory = std::function<GameObject*(Transform* parent)>;
    static void Register(const std::string& path, Factory factory);
    static bool Has(const std::string& path);
    // Builds the template; nothing (and a log line) when no template has that path.
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);

    // assets/Resources/<path> with the first known extension that exists; nothing and a log line
    // when missing.
    static std::optional<std::string> LoadText(const std::string& path);
    static std::optional<std::vector<unsigned char>> LoadBytes(const std::string& path);
    static std::string ResolvePath(const std::string& path);  // empty when not found

    static const std::vector<std::string>& KnownExtensions();
};

// Whole-file reads that never throw.
std::optional<std::string> ReadTextFile(const std::string& file);
std::optional<std::vector<unsigned char>> ReadBinaryFile(const std::string& file);
// Writes to a temporary file and renames it over the target, so a crash leaves old or new.
bool WriteFileAtomic(const std::string& file, const std::string& data);

}  // namespace engine
