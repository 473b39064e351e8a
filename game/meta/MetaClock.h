#pragma once
#include <cstdint>
#include <ctime>
#include <optional>

namespace game {

// The wall clock of the meta-game (wheel cool-down, activity period, ranking renewals), which
// tests can stop at a moment of their choosing.
struct MetaClock {
    static std::time_t Now() { return s_fixed ? *s_fixed : std::time(nullptr); }
    // 100-nanosecond intervals since 1601-01-01 UTC, the stored form of draw and refresh moments.
    static int64_t NowFileTime() { return ToFileTime(Now()); }
    static constexpr int64_t kFileTimeEpochOffset = 116444736000000000LL;  // 1601 to 1970
    static constexpr int64_t kTicksPerSecond = 10000000LL;
    static int64_t ToFileTime(std::time_t t) { return static_cast<int64_t>(t) * kTicksPerSecond + kFileTimeEpochOffset; }
    static double SecondsBetween(int64_t fromFileTime, int64_t toFileTime) {
        return static_cast<double>(toFileTime - fromFileTime) / static_cast<double>(kTicksPerSecond);
    }

    static void SetForTests(std::optional<std::time_t> t) { s_fixed = t; }

private:
    static inline std::optional<std::time_t> s_fixed;
};

}  // namespace game
