/*
 * Decides what pays for a wheel spin and when the next video cool-down runs. TakeSpin uses up the
 * day's free draws first, then the extra ones, and after that asks for a video; a watched video
 * adds extra draws through OnDrawVideoWatched. OnPrizeConfirmed picks the follow-up once the free
 * draws are gone. Changes to the counts or the video time raise onChanged so that listeners can
 * redraw.
 */
#include "game/meta/LuckyConfig.h"

#include <charconv>
#include <string>

#include "engine/core/LoggerHelper.h"
#include "game/config/Utils.h"
#include "game/core/ConstantData.h"
#include "game/core/LocalDateTime.h"
#include "game/core/StoredSettings.h"
#include "game/meta/CommonConfig.h"
#include "game/meta/MetaClock.h"

namespace game {

// LuckyBtn calls this on every refresh, so all calls after the first must return at once.
void LuckyConfig::Load() {
    if (s_isLoaded) return;
    s_config = ProbConfig(FILE_PATH);
    // The wheel's figures are the economy's tuning row; the start-up reads the wheel first.
    CommonConfig::Load();
    s_isLoaded = true;
}

void LuckyConfig::SetForTests(std::vector<ProbInfo> rows, const CommonConfigInfo& common) {
    s_config = ProbConfig(std::move(rows));
    CommonConfig::CommonCfgInfo = common;
    s_isLoaded = true;
}

void LuckyConfig::ResetForTests() {
    s_config = ProbConfig();
    CommonConfig::CommonCfgInfo = CommonConfigInfo();
    s_isLoaded = false;
    s_freeUsedHere = 0;
    s_lastDrawVideoTime.reset();
    bLastClickClose = false;
    freeDrawsUsedSlot = nullptr;
    countFreeDrawSlot = nullptr;
    videoReadySlot = nullptr;
    playDrawVideoSlot = nullptr;
    onDrawVideoSpin.Clear();
    onChanged.Clear();
}

std::optional<ProbInfo> LuckyConfig::RandomLuckyInfo() {
    if (!s_isLoaded) return std::nullopt;
    return s_config.GetItem();
}

// The reading and the counting slot belong together: with only one filled, draws would be counted
// in one place and read from another.
int LuckyConfig::FreeDrawsUsedToday() { return freeDrawsUsedSlot ? freeDrawsUsedSlot() : s_freeUsedHere; }

void LuckyConfig::CountFreeDraw() {
    if (countFreeDrawSlot) countFreeDrawSlot();
    else ++s_freeUsedHere;
}

void LuckyConfig::ResetDaily() {
    s_freeUsedHere = 0;
    onChanged.Invoke();
}

// The clamp matters because an unset extra count reads as -1: with 3 free draws and 1 used, the
// total is 2, not 1.
int LuckyConfig::TotalDrawCount() {
    const int extra = ConstantData::extraDrawCount();
    return dayFreeDrawCount() + (extra > 0 ? extra : 0) - FreeDrawsUsedToday();
}

int64_t LuckyConfig::lastDrawVideoTime() {
    if (!s_lastDrawVideoTime) {
        const std::string text = StoredSettings::Get(StoredKeys::LastDrawVideoTime);
        int64_t v = 0;
        // The whole text must be a positive number; empty text, "12x" or "-5" gives 0, meaning no
        // video time. The result is cached, so later changes made directly in the store are not
        // noticed.
        const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
        s_lastDrawVideoTime = (res.ec == std::errc() && res.ptr == text.data() + text.size() && v > 0) ? v : 0;
    }
    return *s_lastDrawVideoTime;
}

void LuckyConfig::SetLastDrawVideoTime(int64_t fileTime, bool store) {
    s_lastDrawVideoTime = fileTime;
    if (store) StoredSettings::Set(StoredKeys::LastDrawVideoTime, std::to_string(fileTime));
    onChanged.Invoke();
}

double LuckyConfig::GetDrawDateTimeSpan() {
    // The end lies one second past the configured span: with a span of 60, 20 seconds after the
    // stamp leave 41.
    const int64_t end = lastDrawVideoTime() + static_cast<int64_t>(addDrawCountSpan() + 1) * MetaClock::kTicksPerSecond;
    return MetaClock::SecondsBetween(MetaClock::NowFileTime(), end);
}

bool LuckyConfig::IsTheSameDay() {
    if (!StoredSettings::Has(StoredKeys::FirstOpenTime)) return true;
    const auto first = LocalDateTime::Parse(StoredSettings::Get(StoredKeys::FirstOpenTime));
    if (!first) return true;
    // Counts 24-hour periods from the first opening, not calendar days: 86399 seconds is still the
    // same day, 86400 is not.
    return static_cast<long long>(MetaClock::Now() - *first) / 86400 == 0;
}

LuckyConfig::SpinSource LuckyConfig::TakeSpin() {
    SpinSource source;
    if (FreeDrawsUsedToday() < dayFreeDrawCount()) {
        CountFreeDraw();
        source = SpinSource::Free;
    } else if (ConstantData::extraDrawCount() <= 0) {
        // Nothing has been spent at this point, so the call returns without raising onChanged.
        return bLastClickClose ? SpinSource::PlayVideo : SpinSource::OfferVideo;
    } else {
        ConstantData::SetExtraDrawCount(ConstantData::extraDrawCount() - 1);
        source = SpinSource::Extra;
    }
    onChanged.Invoke();
    return source;
}

LuckyConfig::AfterPrize LuckyConfig::OnPrizeConfirmed() {
    AfterPrize out;
    const int used = FreeDrawsUsedToday();
    const bool ready = VideoReady();
    if (used == dayFreeDrawCount()) {
        if (!ready) {
            SetLastDrawVideoTime(MetaClock::NowFileTime());
            out.cooldownStarted = true;
        } else if (IsTheSameDay()) {
            out.showArrow = true;
        }
    }
    // Reached with free draws used up, a video ready, the first 24 hours over and no video time
    // recorded.
    if (!IsTheSameDay() && ready && used == dayFreeDrawCount() && lastDrawVideoTime() == 0) out.reopenOffer = true;
    return out;
}

void LuckyConfig::OnDrawVideoWatched() {
    SetLastDrawVideoTime(MetaClock::NowFileTime(), false);
    // Extra draws never stored read as -1; a watched video still buys its full count.
    const int extra = ConstantData::extraDrawCount();
    ConstantData::SetExtraDrawCount((extra > 0 ? extra : 0) + addDrawCountVal());
    onChanged.Invoke();
    // Raised last, so a listener that spins right away finds the new draws already added.
    onDrawVideoSpin.Invoke();
}

}  // namespace game
