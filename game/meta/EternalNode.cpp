/*
 * Keeps the clocks that run across scenes: stamina recovery, the ad button's countdown and the
 * daily allowances. Create makes one node, Awake marks it persistent and restores state through
 * ResetData, and Update advances the timers. Pausing or quitting stores the moment, and ResetData
 * on resuming credits the time spent away. Timers are cached in fields and mirrored to the store,
 * with frame-step writes batched until CommitTimers. Work that belongs elsewhere, such as
 * rankings, reward windows and the gift window, goes through hooks that are skipped when unset.
 */
#include "game/meta/EternalNode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/KeyValueStore.h"
#include "game/config/OrvLocalizationConfiguration.h"
#include "game/config/Utils.h"
#include "game/core/ConstantData.h"
#include "game/core/LocalDateTime.h"
#include "game/core/Stamina.h"
#include "game/core/StoredSettings.h"
#include "game/core/Wallet.h"
#include "game/meta/BattleInfoMgr.h"
#include "game/meta/CommonConfig.h"
#include "game/meta/LuckyConfig.h"
#include "game/meta/MetaClock.h"
#include "game/rules/PoolRulesBase.h"
#include "game/table/GameManager.h"

namespace game {

namespace {
// Whether two moments fall on the same local calendar date (year, month and day).
bool SameDate(std::time_t a, std::time_t b) {
    std::tm ta{}, tb{};
    localtime_r(&a, &ta);
    localtime_r(&b, &tb);
    return ta.tm_year == tb.tm_year && ta.tm_mon == tb.tm_mon && ta.tm_mday == tb.tm_mday;
}

constexpr float kRecover = static_cast<float>(ConstantData::PhysicalRecoverInterval);
constexpr float kAdInterval = static_cast<float>(ConstantData::watchingAdBtnRiseInterval);
}  // namespace

EternalNode* EternalNode::Create() {
    if (EternalNode* live = Instance()) return live;
    return engine::GameObject::Create("EternalNode")->AddComponent<EternalNode>();
}

void EternalNode::Awake() {
    // A second node, for instance from reloading a scene, removes itself and leaves the live one
    // in place. The Instance() checks in the other callbacks keep such a duplicate from touching
    // timers or stored state.
    if (Instance() && Instance() != this) {
        engine::Destroy(gameObject());
        return;
    }
    m_Instance = this;
    engine::DontDestroyOnLoad(gameObject());
    ResetData();
}

void EternalNode::Start() {
    if (Instance() != this || !setNotificationText) return;
    setNotificationText(OrvLocalizationConfiguration::GetValue(100), OrvLocalizationConfiguration::GetValue(423),
                        OrvLocalizationConfiguration::GetValue(424));
}

void EternalNode::OnDestroy() {
    // Without this check a duplicate being destroyed would overwrite the quit time and clear the
    // live instance.
    if (Instance() != this) return;
    StoredSettings::Set(StoredKeys::QuitTime, LocalDateTime::Format(MetaClock::Now()));
    if (saveRanking) saveRanking();
    m_Instance.Reset();
}

void EternalNode::OnApplicationPause(bool paused) {
    if (Instance() != this) return;
    // The two halves belong together: Quit stores the moment that ResetData later measures the
    // absence from.
    if (paused) Quit();
    else ResetData();
}

void EternalNode::OnApplicationQuit() {
    if (Instance() == this) Quit();
}

// ---- stored timers ----------------------------------------------------------------------

float EternalNode::m_PhysicalRecoverTime() {
    // -1 marks a timer not read yet. The store is consulted then, and later calls use the field.
    if (_PhysicalRecoverTime == -1) _PhysicalRecoverTime = StoredSettings::Get(StoredKeys::PhysicalTime);
    return _PhysicalRecoverTime;
}
void EternalNode::SetPhysicalRecoverTime(float v) { WriteTimer(StoredKeys::PhysicalTime, _PhysicalRecoverTime, v); }

float EternalNode::m_WatchingAdBtnRiseRecover() {
    if (_WatchingAdBtnRiseRecover == -1) _WatchingAdBtnRiseRecover = StoredSettings::Get(StoredKeys::WatchingAdBtn);
    return _WatchingAdBtnRiseRecover;
}
void EternalNode::SetWatchingAdBtnRiseRecover(float v) {
    WriteTimer(StoredKeys::WatchingAdBtn, _WatchingAdBtnRiseRecover, v);
}

// Inside the frame step the value only goes to the store's memory (the step commits it in
// batches); anywhere else it is committed at once.
void EternalNode::WriteTimer(const FloatKey& key, float& field, float v) {
    field = v;
    if (m_InFrameStep) {
        engine::KeyValueStore::Instance().SetFloat(key.name, v);
        // Records that the store's memory is ahead of what was committed, which CommitTimers
        // checks before saving.
        m_TimersDirty = true;
    } else {
        StoredSettings::Set(key, v);
    }
}

void EternalNode::CommitTimers() {
    if (!m_TimersDirty) return;
    // One save covers both timers, since they share the store.
    engine::KeyValueStore::Instance().Save();
    m_TimersDirty = false;
    m_LastTimerCommit = engine::Time::realtimeSinceStartup();
}

// The draw-video moment is the lucky wheel's: one value, whichever side reads it.
int64_t EternalNode::lastDrawVideoTime() { return LuckyConfig::lastDrawVideoTime(); }

void EternalNode::SetLastDrawVideoTime(int64_t fileTime) { LuckyConfig::SetLastDrawVideoTime(fileTime); }

// ---- texts and questions ----------------------------------------------------------------

std::string EternalNode::CountdownText(double seconds) {
    const long long whole = static_cast<long long>(seconds);
    // Minutes wrap at the hour and hours are not shown: 3725 seconds reads "02:05".
    const long long minutes = (whole / 60) % 60, secs = whole % 60;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", minutes, secs);
    return buf;
}

// The timer counts up from 0, so what is left is the interval minus the timer.
std::string EternalNode::physicalRecoverTime() { return CountdownText(kRecover - m_PhysicalRecoverTime()); }

std::string EternalNode::physicalRecoverTimeFull() {
    // The interval is a constant, so the text is built once and reused.
    if (m_PhysicalRecoverTimeFull.empty()) m_PhysicalRecoverTimeFull = CountdownText(kRecover);
    return m_PhysicalRecoverTimeFull;
}

std::string EternalNode::watchingAdBtnRiseRecover() { return CountdownText(kAdInterval - m_WatchingAdBtnRiseRecover()); }

// Equality is reached because FrameStep and ResetData both cap the timer at exactly kAdInterval.
bool EternalNode::adPlayReady() { return m_WatchingAdBtnRiseRecover() >= kAdInterval; }

bool EternalNode::isFirstLanding() { return !StoredSettings::Has(StoredKeys::FirstOpenTime); }

bool EternalNode::IsTheSameDay() {
    if (isFirstLanding()) return true;
    const auto first = LocalDateTime::Parse(StoredSettings::Get(StoredKeys::FirstOpenTime));
    if (!first) return true;
    // Counts elapsed 24-hour spans, not calendar dates as SameDate does: first opened at 23:00,
    // 01:00 the next morning is still the same day. A missing or unreadable moment also counts as
    // the same day.
    return (MetaClock::Now() - *first) / (24 * 60 * 60) == 0;
}

double EternalNode::GetDrawDateTimeSpan() { return LuckyConfig::GetDrawDateTimeSpan(); }

void EternalNode::ResetDailyAllowances() {
    ConstantData::SetVedioPhysicalPowerCount(ConstantData::vedioPhysicalPowerLimit);
    ConstantData::SetVedioQuickFireCount(ConstantData::vedioQuickFireLimit);
    ConstantData::SetVedioMissionCount(ConstantData::vedioMissionLimit);
}

// ---- the frame --------------------------------------------------------------------------

void EternalNode::Update() {
    if (Instance() != this) return;
    FrameStep();
}

void EternalNode::FrameStep() {
    // While this is set, WriteTimer leaves the commit to this step. It has to be cleared before
    // the step ends, or later writes from outside would wait for a batch too.
    m_InFrameStep = true;
    const float t = engine::Time::realtimeSinceStartup();
    // Stamina recovers by real time between steps, while the ad timer below advances by the
    // engine's frame delta.
    m_TimeDelta = t - m_LastTime;
    m_LastTime = t;

    Stamina& stamina = Stamina::Instance();
    if (!stamina.Full()) {
        const float timer = m_PhysicalRecoverTime() + m_TimeDelta;
        // One step grants at most one point, and the part of the timer beyond the interval is
        // dropped.
        if (timer > kRecover) {
            // The timer starts again before the point is granted, so the one commit of the point
            // carries both: a process killed in between cannot find a full timer and pay twice.
            SetPhysicalRecoverTime(0);
            stamina.Add(1);
            // The ad timer's pending value went out with the same commit, so the batch interval
            // starts again from here.
            m_TimersDirty = false;
            m_LastTimerCommit = t;
        } else {
            SetPhysicalRecoverTime(timer);
        }
    }

    // The calendar conversion is needed only now and then, so it runs once in kDayCheckFrames
    // frames. ResetData sets m_PrevDateTime in Awake, so the first comparison already has a real
    // date.
    if (engine::Time::frameCount() % kDayCheckFrames == 0) {
        const std::time_t now = MetaClock::Now();
        // The whole calendar date: the same day of the month a month later is another day.
        if (!SameDate(now, m_PrevDateTime)) ResetDailyAllowances();
        m_PrevDateTime = now;
    }

    const float ad = m_WatchingAdBtnRiseRecover();
    // Once the interval is reached the timer is no longer written, so a ready button causes no
    // further saves.
    if (ad < kAdInterval) SetWatchingAdBtnRiseRecover(std::min(ad + engine::Time::deltaTime(), kAdInterval));

    // Spaces the commits at least kTimerCommitInterval apart; a process killed in between loses at
    // most the timer progress since the last one.
    if (m_TimersDirty && t - m_LastTimerCommit >= kTimerCommitInterval) CommitTimers();
    m_InFrameStep = false;
}

// ---- away, pause, quit ------------------------------------------------------------------

void EternalNode::ResetData() {
    if (loadRanking) loadRanking();
    // Values are restored only where a key is stored, so a first run keeps the starting amounts.
    if (StoredSettings::Has(StoredKeys::ExtraDrawCount))
        ConstantData::SetExtraDrawCount(StoredSettings::Get(StoredKeys::ExtraDrawCount));
    if (StoredSettings::Has(StoredKeys::LastPhysical)) Stamina::Instance().Set(StoredSettings::Get(StoredKeys::LastPhysical));
    if (StoredSettings::Has(StoredKeys::LastChip)) Wallet::Instance().SetChips(StoredSettings::Get(StoredKeys::LastChip));

    // An allowance never stored counts as full. These are restored before the date check below,
    // which must be able to overwrite them on a new day.
    auto allowance = [](const IntKey& key, int full) { return StoredSettings::Has(key) ? StoredSettings::Get(key) : full; };
    ConstantData::SetVedioMissionCount(allowance(StoredKeys::VedioMission, ConstantData::vedioMissionLimit));
    ConstantData::SetVedioPhysicalPowerCount(allowance(StoredKeys::VedioPhysicalPower, ConstantData::vedioPhysicalPowerLimit));
    ConstantData::SetVedioQuickFireCount(allowance(StoredKeys::VedioQuickFire, ConstantData::vedioQuickFireLimit));

    // Read straight into the fields, because after a pause they no longer hold -1 and the getters
    // would not consult the store.
    if (StoredSettings::Has(StoredKeys::PhysicalTime)) _PhysicalRecoverTime = StoredSettings::Get(StoredKeys::PhysicalTime);
    if (StoredSettings::Has(StoredKeys::WatchingAdBtn)) _WatchingAdBtnRiseRecover = StoredSettings::Get(StoredKeys::WatchingAdBtn);

    const std::time_t now = MetaClock::Now();
    if (StoredSettings::Has(StoredKeys::QuitTime)) {
        if (const auto quit = LocalDateTime::Parse(StoredSettings::Get(StoredKeys::QuitTime))) {
            const long long away = static_cast<long long>(now - *quit);
            const int interval = ConstantData::PhysicalRecoverInterval;
            // Whole intervals spent away become points. Were the interval 300, 1000 seconds away
            // would give 3 points and a remainder of 100. A clock set back makes away negative,
            // and the max keeps that from taking points off.
            const int points = static_cast<int>(std::max(0LL, away / interval));
            Stamina& stamina = Stamina::Instance();
            if (!stamina.Full()) stamina.Set(std::min(stamina.value() + points, ConstantData::maxPhysical));
            // Full stamina has nothing to recover, so its timer rests at 0 and the next countdown
            // begins with a whole interval.
            float timer = 0;
            if (!stamina.Full()) {
                timer = std::fmod(m_PhysicalRecoverTime() + static_cast<float>(away % interval), kRecover);
                // With a clock set back the remainder is negative and could pull the timer below
                // 0; the clamp stops it there.
                timer = std::clamp(timer, 0.0f, kRecover);
            }
            SetPhysicalRecoverTime(timer);
            // The ad button gets the whole absence at once, capped at ready.
            SetWatchingAdBtnRiseRecover(std::clamp(m_WatchingAdBtnRiseRecover() + static_cast<float>(away), 0.0f, kAdInterval));
            // The whole calendar date: a month later on the same day of the month is a new day.
            if (!SameDate(*quit, now)) ResetDailyAllowances();
        }
    }
    // The frame's day check compares against this, so a date change handled here is not handled
    // again there.
    m_PrevDateTime = now;
}

void EternalNode::Quit() {
    const std::string now = LocalDateTime::Format(MetaClock::Now());
    StoredSettings::Set(StoredKeys::QuitTime, now);
    // Written at the first pause or quit and not at launch, so isFirstLanding stays true until
    // then. Later quits leave it unchanged.
    if (!StoredSettings::Has(StoredKeys::FirstOpenTime)) StoredSettings::Set(StoredKeys::FirstOpenTime, now);
    if (saveRanking) saveRanking();
    CommitTimers();  // already carried by the saves above; clears the flag
}

// ---- rewards ----------------------------------------------------------------------------

void EternalNode::VedioPlayedCallback_Launch() {
    // The amount comes from the row CommonConfig keeps, so that table has to be loaded before a
    // video can pay out.
    const int amount = CommonConfig::CommonCfgInfo.videoPowerReward;
    StartAdBtnRecover();
    if (showRewardWindow) showRewardWindow(ItemType::Power, amount);
    Stamina::Instance().Add(amount);
}

void EternalNode::VedioPlayedCallback_GetChips() {
    const int amount = CommonConfig::CommonCfgInfo.videoChipReward;
    StartAdBtnRecover();
    Wallet::Instance().Earn(amount);
    if (showRewardWindow) showRewardWindow(ItemType::Chips, amount);
}

void EternalNode::VedioPlayedCallback_Draw() {
    // The wheel keeps the moment, adds the draws (all of them, even while the stored count still
    // reads -1) and spins an open wheel.
    LuckyConfig::OnDrawVideoWatched();
}

// Pairs a level type with a key for the gift window: playing opponent 3 gives {1, "3"}, and a
// mission gives {0, "-1"}. Against the computer with no current battle the key is empty, and other
// game types give {-1, ""}.
std::pair<int, std::string> EternalNode::CurrentGiftKey() {
    switch (GameManager::BattleType()) {
        case GameType::AI: {
            const auto& battle = BattleInfoMgr::currentBattle;
            return {1, battle ? std::to_string(battle->id) : std::string()};
        }
        case GameType::Mission: return {0, "-1"};
        case GameType::QuickFire: return {1, "1"};
        default: return {-1, ""};
    }
}

void EternalNode::VedioPlayedCallback_Gift() {
    const auto [levelType, key] = CurrentGiftKey();
    if (openGameGift) openGameGift(levelType, key);
}

void EternalNode::VedioPlayedCallback_Battle() {
    // Rules may be null when no game is set up, and then the watched video continues nothing.
    if (PoolRulesBase* rules = GameManager::Rules()) rules->Continue();
}

}  // namespace game
