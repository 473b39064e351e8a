/*
 * Converts between a time_t and local-time text through the C library's broken-down time.
 */
#include "game/core/LocalDateTime.h"

#include <cstdio>

namespace game {

std::string LocalDateTime::Format(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

std::optional<std::time_t> LocalDateTime::Parse(const std::string& text) {
    int y, mo, d, h, mi, s;
    char tail;
    // The extra %c must stay unread: six conversions mean the text ended after the seconds, while
    // trailing text makes seven and is refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60) return std::nullopt;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // -1 lets mktime work out whether daylight saving applies on that date; 0 would shift summer
    // times.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    // mktime rolls 31 April over into 1 May: such a date was not written by Format.
    if (tm.tm_mday != d || tm.tm_mon != mo - 1) return std::nullopt;
    return t;
}

}  // namespace game
