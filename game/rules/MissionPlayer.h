#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "game/core/ConstantData.h"
#include "game/rules/IPlayer.h"

namespace engine {
class Text;
}

namespace game {

class PocketTrigger;

// The player of a mission, on the mission HUD: the run's figures (shots left, score, combo), the
// floating tips of every shot change and score, and the end of the mission: the win bonus, the
// stars and the records, or the continue offer and the failure.
class MissionPlayer : public engine::Component, public IPlayer {
public:
    // The run's figures; its JSON form keeps these members in this order.
    struct PlayerData {
        int ShotCount = 0;
        int PottedCount = 0;  // turns with at least one pot
        float HitRate = 0;
        int Combo = 0;
        int MaxCombo = 0;
        int ShotsRemain = ConstantData::MissionShotCount;
        int HighScore = 0;  // the highest score of this run
        int Score = 0;
        int Star = 0;

        int FireCount() const { return ShotCount; }
        // Nine lines, "FireCount : 3" and so on (debug output).
        std::string ToString() const;

        template <class V>
        void Describe(V& v) {
            v.Field("ShotCount", ShotCount);
            v.Field("PottedCount", PottedCount);
            v.Field("HitRate", HitRate);
            v.Field("Combo", Combo);
            v.Field("MaxCombo", MaxCombo);
            v.Field("ShotsRemain", ShotsRemain);
            v.Field("HighScore", HighScore);
            v.Field("Score", Score);
            v.Field("Star", Star);
        }
    };

    // How the mission ended, for the HUD.
    enum class Outcome { None, Won, Lost };

    engine::Handle<engine::Text> m_ShotsRemain;
    engine::Handle<engine::Text> m_LevelName;
    engine::Handle<engine::Text> m_Score;

    // What the HUD does for the player (a headless battle leaves them empty): a floating tip at a
    // UI point; the end-of-game result; the continue offer with its two answers.
    // A tip without a position stands in the middle of the screen.
    std::function<void(const std::string& text, const engine::Color& color, std::optional<engine::Vector3> uiPosition, bool stationary)> showTip;
    std::function<void(Outcome outcome, const PlayerData& data)> showResult;
    std::function<void(const std::string& text, std::function<void()> sure, std::function<void()> cancel)> offerContinue;

    int playerID() const override { return m_PlayerID; }
    void SetPlayerID(int id) override { m_PlayerID = id; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    const PlayerData& Data() const { return m_PlayerData; }
    // Tools that rebuild a mission mid-way (the level checker) set the figures wholesale.
    void SetData(const PlayerData& data);
    int ShotsRemain() const { return m_PlayerData.ShotsRemain; }
    void SetShotsRemain(int value);
    int Score() const { return m_PlayerData.Score; }
    void SetScore(int value);
    int Combo() const { return m_PlayerData.Combo; }
    void SetCombo(int value);
    int FireCount() const { return m_PlayerData.ShotCount; }
    void SetFireCount(int value) { m_PlayerData.ShotCount = value; }
    float HitRate() const { return m_PlayerData.HitRate; }
    void SetHitRate(float value) { m_PlayerData.HitRate = value; }

    // Shots gained or lost, announced at a UI point or at a pocket.
    void AddCues(int count, const engine::Vector3& uiPosition);
    void AddCues(int count, const PocketTrigger* pocket);
    // Points for a pot: base x (combo + 4) x 0.2, truncated; announced at the pocket when there is one.
    void AddScore(int basePoints, const PocketTrigger* pocket);
    // The points AddScore gives for a base at a combo.
    static int ComboPoints(int basePoints, int combo);
    // Two more shots after a watched video, announced at the shots-left figure.
    void Continue();
    // The first pot of a turn counts the turn as one with a pot; later ones do not.
    void MarkPotted();
    bool markedPotted() const { return m_MarkPotted; }

    // The end of the mission: `winner` is this player for a win, nobody for a loss.
    void GameOver(IPlayer* winner);
    Outcome outcome() const { return m_Outcome; }
    // The stars the level's layout row gives a score (0 without a row).
    static int StarsFor(const std::string& levelName, int score);

private:
    void OnNewTurn(int turn);
    void OnFireBall();
    void OnGameOver(IPlayer* winner) { GameOver(winner); }
    void Win();
    void Lose();
    void ShowResultAndGoOn();
    void Tip(const std::string& text, const engine::Color& color, const engine::Vector3& uiPosition);
public:
    // A tip in the middle of the screen ("Great!", the level's description).
    void CentredTip(const std::string& text, const engine::Color& color, bool stationary);
private:
    engine::Vector3 ShotsTextPosition() const;
    void Refresh();

    PlayerData m_PlayerData;
    bool m_MarkPotted = false;
    bool _startDraw = false;
    int m_PlayerID = 0;
    Outcome m_Outcome = Outcome::None;
    // The end-of-game chain waits here for the result, which the game-over event brings.
    std::function<void()> m_ResultNext;
};

}  // namespace game
