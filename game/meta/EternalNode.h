#pragma once
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/GameTypes.h"
#include "game/core/StoredKeys.h"

namespace game {

// The one node that outlives every scene and keeps the economy's clocks: stamina recovering over
// real time, the watch-ad button's cool-down, the daily video allowances, the credit for time
// spent away, and the rewards of watched videos.
//
// The two timers change every frame. Each change goes to the settings store's memory at once and
// is committed with the next save of anything else, or a second after the last commit by this
// node, or when the app pauses or quits; every other change here (a stamina point, a reward, the
// allowances) is committed at once. A killed process so loses at most a second of timer progress
// and nothing that was committed.
class EternalNode : public engine::Component {
public:
    static constexpr const char* m_QuitTimeKey = StoredKeys::QuitTime.name;
    static constexpr const char* m_FirstOpenTime = StoredKeys::FirstOpenTime.name;
    static constexpr const char* m_PhysicalTimeKey = StoredKeys::PhysicalTime.name;
    static constexpr const char* m_WatchingAdBtnRiseRecoverKey = StoredKeys::WatchingAdBtn.name;
    static constexpr const char* m_LastDrawVideoTimeKey = StoredKeys::LastDrawVideoTime.name;
    static constexpr const char* m_LastPhysicalKey = StoredKeys::LastPhysical.name;
    static constexpr const char* m_LastChipkey = StoredKeys::LastChip.name;
    static constexpr const char* m_ExtraDrawCountKey = StoredKeys::ExtraDrawCount.name;
    static constexpr const char* m_VedioMissionKey = StoredKeys::VedioMission.name;
    static constexpr const char* m_VedioQuickFireKey = StoredKeys::VedioQuickFire.name;
    static constexpr const char* m_VedioPhysicalPowerKey = StoredKeys::VedioPhysicalPower.name;
    static constexpr const char* RATE_KEY = StoredKeys::StarRateKey.name;

    // Frames between two looks at the calendar.
    static constexpr int kDayCheckFrames = 1000;
    // Real seconds between two commits of the timers while they only tick.
    static constexpr float kTimerCommitInterval = 1.0f;

    static EternalNode* Instance() { return m_Instance.Get(); }
    // Creates the node (once per run; later calls return the live one).
    static EternalNode* Create();

    // What the node asks of the systems around it; each is filled by whoever owns the effect and
    // does nothing while empty (headless tools, tests).
    static inline std::function<void()> loadRanking;
    static inline std::function<void()> saveRanking;
    // The notification title and the texts for a long and a one-day absence (the ad host's).
    static inline std::function<void(const std::string&, const std::string&, const std::string&)> setNotificationText;
    // The reward window showing stamina (ItemType::Power) or chips (ItemType::Chips) granted.
    static inline std::function<void(ItemType kind, int amount)> showRewardWindow;
    // The gift of the game just played: level kind (0 mission, 1 battle, -1 none) and key.
    static inline std::function<void(int levelType, const std::string& key)> openGameGift;

    float TimeDelta() const { return m_TimeDelta; }

    // The stored timers, read lazily; a write outside the frame step commits at once.
    float m_PhysicalRecoverTime();
    void SetPhysicalRecoverTime(float v);
    float m_WatchingAdBtnRiseRecover();
    void SetWatchingAdBtnRiseRecover(float v);
    int64_t lastDrawVideoTime();
    void SetLastDrawVideoTime(int64_t fileTime);
    bool bLastClickClose() const { return _bLastClickClose; }
    void SetBLastClickClose(bool v) { _bLastClickClose = v; }
    // The tool bar explains an item the first time one is pressed in a run of the app.
    static inline bool bShowPropTip = true;

    // "mm:ss" to the next stamina point, and for a whole interval.
    std::string physicalRecoverTime();
    std::string physicalRecoverTimeFull();
    // "mm:ss" until the watch-ad button is ready, and whether it is.
    std::string watchingAdBtnRiseRecover();
    bool adPlayReady();
    void StartAdBtnRecover() { SetWatchingAdBtnRiseRecover(0); }

    static bool isFirstLanding();
    // Still within the first 24 hours of play (or never paused or quit yet).
    static bool IsTheSameDay();
    // Seconds left on the draw-video cool-down; negative once it has run out.
    double GetDrawDateTimeSpan();

    // The credit for time away and the reload of the stored values (creation, resume).
    void ResetData();
    // The pause and quit stamp.
    void Quit();

    // Rewards of watched videos, called by the ad layer.
    void VedioPlayedCallback_Launch();
    void VedioPlayedCallback_GetChips();
    void VedioPlayedCallback_Draw();
    void VedioPlayedCallback_Gift();
    void VedioPlayedCallback_Battle();
    // The gift a video after the current game earns: level kind and key.
    static std::pair<int, std::string> CurrentGiftKey();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // "mm:ss" of a span in seconds.
    static std::string CountdownText(double seconds);
    // The three daily video allowances back to full.
    static void ResetDailyAllowances();

private:
    void FrameStep();
    void CommitTimers();
    void WriteTimer(const FloatKey& key, float& field, float v);

    static inline engine::Handle<EternalNode> m_Instance;
    float m_TimeDelta = 0;
    float m_LastTime = 0;
    float _PhysicalRecoverTime = -1;
    float _WatchingAdBtnRiseRecover = -1;
    bool _bLastClickClose = false;
    std::string m_PhysicalRecoverTimeFull;
    std::time_t m_PrevDateTime = 0;
    bool m_InFrameStep = false;
    bool m_TimersDirty = false;
    float m_LastTimerCommit = 0;
};

}  // namespace game
