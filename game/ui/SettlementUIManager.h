#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/HookList.h"
#include "engine/core/WorldLocal.h"
#include "game/rules/MissionPlayer.h"
#include "game/storage/QuickFirePlayerData.h"

namespace engine {
class GameObject;
}

namespace game {

class IPlayer;
class SettlementGameover;
class SettlementMissionComplete;
class SettlementStandardGameover;

// Where the result windows reach the advertising, which lives higher up. The in-game
// advertisement of a game's end is the advert step of the battle's steps after the game, which
// run before a window opens; a mission's result also asks for the special interstitial (its
// order: 1 when the stars begin or on leaving, 0 when the last star has landed). Nothing listens
// until the ads exist.
struct SettlementAds {
    static inline engine::WorldLocal<engine::HookList<int>> specialInterstitial;
};

// A result window: its buttons' actions, and the pause menu closed when it opens.
class SettlementWindow : public engine::Component {
public:
    // Set once the window is built (and hidden): it acts only when opened after that.
    bool m_Built = false;
    void OnEnable() override;
    virtual void OnBack() = 0;
    virtual void OnNext() = 0;
    virtual void OnTryAgain() = 0;
};

// The battle canvas's end-of-game windows: opens the one that fits the game, pays the eight-ball
// prize, and keeps the open window so that the back key reaches it.
class SettlementUIManager : public engine::Component {
public:
    static SettlementUIManager* Instance() { return s_Instance.Get(); }

    engine::Handle<SettlementGameover> m_GameOverUI;
    engine::Handle<SettlementMissionComplete> m_MissionCompleteUI;
    engine::Handle<SettlementStandardGameover> m_StandardGameoverUI;

    void Awake() override;
    void OnDestroy() override;

    // Eight-ball: the human's win pays the ladder row's chips once and tells the ladder.
    void StandardGameOver(IPlayer* winner, IPlayer* loser);
    // Quick fire.
    void GameOver(const QuickFirePlayerData& record);
    void MissionComplete(const MissionPlayer::PlayerData& record);
    void MissionFail(const MissionPlayer::PlayerData& record);

    bool WindowOpen() const { return static_cast<bool>(m_FocusSettlementWindow); }
    SettlementWindow* focused() const { return m_FocusSettlementWindow.Get(); }
    // The back key: the open window's back.
    void Back();
    bool prizePaid() const { return m_PrizePaid; }

private:
    void Focus(SettlementWindow* window);
    void OnRulesGameOver(IPlayer* winner);
    void OpenEightBall();

    engine::Handle<SettlementWindow> m_FocusSettlementWindow;
    bool m_PrizePaid = false;
    // The eight-ball result waits for both the game-over event (the winner) and its turn in the
    // steps after the game.
    bool m_HaveWinner = false;
    IPlayer* m_Winner = nullptr;
    std::function<void()> m_ResultNext;
    static inline engine::WorldLocal<engine::Handle<SettlementUIManager>> s_Instance;
};

// Builds the manager and its three windows (hidden) on the HUD's canvas.
SettlementUIManager* BuildSettlementUI(engine::Transform* canvas);

}  // namespace game
