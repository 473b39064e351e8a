#pragma once
#include <ctime>
#include <optional>
#include <string>

namespace game {

// The one text form of a stored local date-time ("QuitTime", "FirstOpenTime", "StartActivity"):
// "YYYY-MM-DD HH:MM:SS" in local time. Whatever writes such a key writes it through here, so
// every reader parses what was written.
struct LocalDateTime {
    static std::string Format(std::time_t t);
    static std::string NowText() { return Format(std::time(nullptr)); }
    // The moment of a text in that form; nothing for any other text (empty, damaged, a date
    // that does not exist).
    static std::optional<std::time_t> Parse(const std::string& text);
};

}  // namespace game
