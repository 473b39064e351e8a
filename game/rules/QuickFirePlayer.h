#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/rules/IPlayer.h"
#include "game/storage/QuickFirePlayerData.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The one player of quick fire, on its HUD: score and multiplier, the row of ball icons whose
// filling raises the multiplier, the rack number, the clock as it counts towards the true value,
// the best record, and the end of the game: the record kept, then the continue offer or the
// result.
class QuickFirePlayer : public engine::Component, public IPlayer {
public:
    using PlayerData = QuickFirePlayerData;

    static constexpr float kIconFade = 0.5f;
    static constexpr float kMultiplierStep = 0.5f;
    static constexpr int kVideoCustom = 3;  // what the ad layer is told the video is for

    engine::Handle<engine::Text> m_Multiplier;
    engine::Handle<engine::Text> m_Rack;
    engine::Handle<engine::Text> m_Time;
    engine::Handle<engine::Text> m_Score;
    engine::Handle<engine::Text> m_HighScore;
    // The row of icon slots; filling the last one raises the multiplier.
    std::vector<engine::Handle<engine::Image>> m_BallIcons;
    int m_TimeTurningSpeed = 60;  // shown seconds per second while the clock catches up

    // What the HUD does for the player (a headless battle may leave them empty): the result
    // window; the continue offer with its two answers; the one-button notice of the extra time;
    // a line that something could not be done.
    std::function<void(const PlayerData& data)> showResult;
    std::function<void(const std::string& text, std::function<void()> sure, std::function<void()> cancel)> offerContinue;
    std::function<void(const std::string& text, std::function<void()> ok)> confirmContinue;
    std::function<void(const std::string& text)> notice;

    int playerID() const override { return m_PlayerID; }
    void SetPlayerID(int id) override { m_PlayerID = id; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    const PlayerData& Data() const { return m_PlayerData; }
    float multiplier() const { return m_MultiplierValue; }
    float timeValue() const { return m_TimeValue; }
    float timeShowing() const { return m_TimeShowing; }
    int Rank() const { return m_PlayerData.MaxRank; }
    void SetRank(int rank);
    float PlayTime() const { return m_PlayerData.PlayTime; }
    void SetPlayTime(float seconds) { m_PlayerData.PlayTime = seconds; }

    // The clock to show (never below 0); immediate shows it without the count.
    void SetTime(float seconds, bool immediate);
    // Points times the multiplier, truncated.
    void AddScore(int points);
    // A potted ball: its icon into the first free slot, the turn counted as one with a pot, the
    // game's pot count up.
    void AddBall(int ballId);
    // The row was filled: multiplier up, icons off.
    void Combo();
    // A shot without a pot, or a potted cue ball: multiplier down (not below 1), icons off.
    void ComboBreak();
    void BallIconFadeoff();
    void ClearBallIcons();
    // Which ball each slot shows (0: empty).
    const std::vector<int>& slotBalls() const { return m_SlotBall; }

    // The end of the game, as the rules announce it.
    void OnGameOver(IPlayer* winner);
    // The continue offer's answers.
    void OnDialogSure();
    void OnDialogCancel();
    // The rules' continue after a watched video: the notice, then `resume` once it is confirmed.
    void ConfirmContinue(float extraSeconds, std::function<void()> resume);

    // "1x", "1.5x".
    static std::string MultiplierText(float multiplier);
    // Minutes and seconds of the value, each two digits: 125.7 is "02:05".
    static std::string ClockText(float seconds);

private:
    void OnFireBall() { m_PlayerData.ShotCount += 1; }
    void OnNewTurn(int) { m_MarkPotted = false; }
    void OnCueballPotted() { ComboBreak(); }
    void ShowResultAndGoOn();
    void EnsureSlots();
    void Refresh();
    void WriteClock();

    PlayerData m_PlayerData;
    float m_MultiplierValue = 1.0f;
    float m_TimeValue = 0.0f;
    float m_TimeShowing = 0.0f;
    bool m_MarkPotted = false;
    int m_PlayerID = 0;
    std::vector<int> m_SlotBall;
    // The end-of-game chain waits here for the result (or the continue answer).
    std::function<void()> m_ResultNext;
    bool m_ResultReady = false;
};

}  // namespace game
