#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/rules/MissionPlayer.h"
#include "game/storage/QuickFirePlayerData.h"
#include "game/ui/SettlementUIManager.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace game {

class NumericalEffect;

// The figures of a result roll up in this time, whatever their size.
inline constexpr float kSettlementRoll = 0.8f;

// Eight-ball: the win or the lost panel, the ladder prize and the other side's name and portrait.
class SettlementStandardGameover : public SettlementWindow {
public:
    engine::Handle<engine::GameObject> m_WinPanel;
    engine::Handle<engine::GameObject> m_LostPaenl;
    engine::Handle<NumericalEffect> m_chips;
    engine::Handle<engine::GameObject> m_prize;  // the strip of the prize, shown when there is a stake
    engine::Handle<engine::Text> m_chipsCaption;
    engine::Handle<engine::Text> m_opponentName;
    engine::Handle<engine::Image> m_opponentPicture;
    engine::Handle<engine::Text> m_opponentInitial;
    engine::Handle<engine::Text> m_title;
    engine::Handle<engine::Text> m_winSubtitle;
    engine::Handle<engine::RectTransform> m_opponent;  // portrait and name, lower when there is no prize

    // `title` replaces the panel's heading when not empty (two people: who won); `portraitArt` names
    // the opponent's picture (a ladder opponent's), else "Title_" + the name is looked for.
    void SetWinner(int chips, bool humanWon, const std::string& opponentName, const std::string& title = {},
                   const std::string& portraitArt = {});
    bool humanWon() const { return m_HumanWon; }

    void OnBack() override;
    void OnNext() override {}
    void OnTryAgain() override;

private:
    bool m_HumanWon = false;
};

// Quick fire: the record's figures.
class SettlementGameover : public SettlementWindow {
public:
    engine::Handle<NumericalEffect> m_Accuracy, m_Combo, m_Score, m_HighScore, m_ShotCount, m_PottedCount, m_PlayTime, m_Round;
    engine::Handle<engine::GameObject> m_NewRecord;
    engine::Handle<engine::Text> m_Note;  // a line under the heading ("no video available")

    void SetData(const QuickFirePlayerData& record);
    // Shown with the result; empty hides the line.
    void SetNote(const std::string& text);
    // Hit rate as a whole percentage, truncated.
    static int Accuracy(float hitRate);

    void OnBack() override;
    void OnNext() override {}
    void OnTryAgain() override;
};

// A mission's result, won or failed: figures, stars, next level or retry.
class SettlementMissionComplete : public SettlementWindow {
public:
    engine::Handle<NumericalEffect> m_ShotsRemain, m_HitRate, m_MaxLink, m_Score, m_HighScore;
    int m_Star = 0;
    engine::Handle<engine::RectTransform> m_NextButtonGO, m_BackButtonGO;
    engine::Handle<engine::GameObject> m_retryBtnGO;
    engine::Handle<engine::GameObject> m_completeTitle, m_filedTitle;
    engine::Handle<engine::Text> m_LevelName;
    std::vector<engine::Handle<engine::GameObject>> m_stars;
    float m_BackX = 0.0f;  // the back button's place beside another button
    int starAnimationFinishTimes = 0;
    bool adHaveBeenShown = false;

    void SetData(const MissionPlayer::PlayerData& record, bool won);
    bool won() const { return m_Won; }
    const std::string& playedLevel() const { return m_PlayedLevel; }

    void OnEnable() override;
    // When the window has appeared: the stars.
    void TriggerAnimationEnd();
    void Star1AnimBegin();
    void StarAnimEndOnce();
    void ShowAd(int order);
    // The level played, and whether the index has one after it.
    static std::string LevelName();
    static bool HasNextLevel();

    void OnBack() override;
    void OnNext() override;
    void OnTryAgain() override;

private:
    engine::Routine StarRoutine();
    void ShowStar(int i);
    bool m_Won = false;
    std::string m_PlayedLevel;  // the level this result is of
};

}  // namespace game
