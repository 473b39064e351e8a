#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Delegate.h"
#include "game/config/CommonConfigInfo.h"
#include "game/meta/CommonConfig.h"
#include "game/meta/ProbConfig.h"

namespace game {

// The lucky wheel's prize table ("Cfg/Lucky", ten segments by id 1..10) and the rules of a spin:
// free spins per day, extra draws bought by a video, the cool-down after the last free spin.
class LuckyConfig {
public:
    static constexpr const char* FILE_PATH = "Cfg/Lucky";
    static constexpr float SPIN_SECONDS = 3.0f;

    // Reads the prize table and the wheel's values of "Cfg/Common"; once per run.
    static void Load();
    static bool isLoaded() { return s_isLoaded; }
    static const ProbConfig& config() { return s_config; }
    // Tables given directly (tests, tools).
    static void SetForTests(std::vector<ProbInfo> rows, const CommonConfigInfo& common);
    static void ResetForTests();

    // A prize by weight; nothing while the table is not loaded or empty.
    static std::optional<ProbInfo> RandomLuckyInfo();

    static int dayFreeDrawCount() { return CommonConfig::CommonCfgInfo.dayFreeDrawCount; }
    static int addDrawCountSpan() { return CommonConfig::CommonCfgInfo.addDrawCountSpan; }
    static int addDrawCountVal() { return CommonConfig::CommonCfgInfo.addDrawCountVal; }

    // Free spins used today. The day record owns that count: the economy fills these two slots
    // with its FREE_DRAW counter. Unfilled, the count is kept here and ResetDaily() (the day
    // check's call) starts a new day.
    static inline std::function<int()> freeDrawsUsedSlot;
    static inline std::function<void()> countFreeDrawSlot;
    static int FreeDrawsUsedToday();
    static void CountFreeDraw();
    static void ResetDaily();

    // Spins the player still has: today's free ones and the extra draws. Extra draws never
    // stored (-1) count as none.
    static int TotalDrawCount();

    // The moment of the last video-bought draw (file time; 0 = no cool-down running), kept under
    // "LastDrawVideoTime". `store` false keeps it in memory only (the video reward's write).
    static int64_t lastDrawVideoTime();
    static void SetLastDrawVideoTime(int64_t fileTime, bool store = true);
    // Seconds left on the cool-down: moment + (addDrawCountSpan + 1) s - now; negative once over.
    static double GetDrawDateTimeSpan();
    // Whether the player has closed or used the video offer once this run.
    static inline bool bLastClickClose = false;
    // Still within the first day of play (no "FirstOpenTime", or less than 24 h since it).
    static bool IsTheSameDay();

    // The ad layer: whether a draw video is ready, and playing one (the callback runs when it was
    // watched through). The ad host fills them; unfilled, no video is ever ready.
    static inline std::function<bool()> videoReadySlot;
    static inline std::function<void(std::function<void()> watched)> playDrawVideoSlot;
    static bool VideoReady() { return videoReadySlot && videoReadySlot(); }

    // What pays for the next spin, counted as it is decided: a free spin (counted for today), an
    // extra draw (one spent), or neither (then a video is played, or first offered).
    enum class SpinSource { Free, Extra, PlayVideo, OfferVideo };
    static SpinSource TakeSpin();

    // After the player confirms a prize: with today's free spins used up and no video ready, the
    // cool-down starts (the moment stored); with a video ready, on the first day of play, the
    // pointing hint shows; past it, the video offer opens again unless a cool-down runs.
    struct AfterPrize {
        bool cooldownStarted = false;
        bool showArrow = false;
        bool reopenOffer = false;
    };
    static AfterPrize OnPrizeConfirmed();

    // The reward of a watched draw video: the cool-down moment in memory, addDrawCountVal extra
    // draws, then onDrawVideoSpin (the open wheel spins).
    static void OnDrawVideoWatched();
    static inline engine::Delegate0Args onDrawVideoSpin;
    // Raised when the spins left or the cool-down change (the home screen's button and badge).
    static inline engine::Delegate0Args onChanged;

    // The wheel's z rotation that stops segment `prizeId` under the pointer after `turns` turns.
    static float TargetAngle(int prizeId, int turns) { return prizeId * 36.0f - turns * 360.0f - 18.0f; }

private:
    static inline ProbConfig s_config;
    static inline bool s_isLoaded = false;
    static inline int s_freeUsedHere = 0;
    static inline std::optional<int64_t> s_lastDrawVideoTime;
};

}  // namespace game
