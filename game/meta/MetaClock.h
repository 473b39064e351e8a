#pragma once
#include <cstdint>
#include <ctime>
#include <functional>

namespace game {

// The wall clock of the economy's timers (stamina away-credit, the day check, the daily
// counters). Tests set `now` to walk through days, months and a clock set back.
struct MetaClock {
    static inline std::function<std::time_t()> now;
    static std::time_t Now() { return now ? now() : std::time(nullptr); }

    // 100-nanosecond intervals since 1601-01-01 UTC, the stored form of a draw-video moment.
    static constexpr int64_t kFileTimeEpochOffset = 11644473600LL;
    static int64_t ToFileTime(std::time_t t) { return (static_cast<int64_t>(t) + kFileTimeEpochOffset) * 10000000LL; }
    static std::time_t FromFileTime(int64_t ft) { return static_cast<std::time_t>(ft / 10000000LL - kFileTimeEpochOffset); }

    // Whether two moments fall on the same local calendar date (year, month and day).
    static bool SameDate(std::time_t a, std::time_t b) {
        std::tm ta{}, tb{};
        localtime_r(&a, &ta);
        localtime_r(&b, &tb);
        return ta.tm_year == tb.tm_year && ta.tm_mon == tb.tm_mon && ta.tm_mday == tb.tm_mday;
    }
};

}  // namespace game
