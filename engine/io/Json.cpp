/*
 * Turns parse failures into an empty optional instead of an exception, and replaces invalid UTF-8
 * when printing instead of failing.
 */
#include "engine/io/Json.h"

namespace engine {

std::optional<Json> ParseJson(const std::string& text) {
    if (text.empty()) return std::nullopt;
    Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

std::string ToJsonText(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
