#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

// Records keep their members in declaration order, as the stored layouts require.
using Json = nlohmann::ordered_json;

// Never throws: invalid or empty text gives nothing.
std::optional<Json> ParseJson(const std::string& text);
// Compact text, members in insertion order.
std::string ToJsonText(const Json& j);

// Reads a member if present and of a compatible type; leaves `out` alone otherwise.
template <class T>
bool ReadJson(const Json& j, const char* key, T& out) {
    if (!j.is_object()) return false;
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return false;
    try {
        out = it->template get<T>();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace engine
