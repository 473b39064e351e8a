#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/GameTypes.h"

namespace engine {
class GameObject;
}

namespace game {

class IPlayer;
class PoolRulesBase;

// In the battle scene: builds the chosen mode's top menu and rule component, hands the players to
// the rules, and turns the rules' game-over into the end of the game.
class GameManager : public engine::Component {
public:
    static PoolRulesBase* Rules();
    static void SetRules(PoolRulesBase* rules);
    static inline GameType GType = GameType::None;
    static engine::GameObject* CurrentUIRoot();
    static void SetCurrentUIRoot(engine::GameObject* root);
    static engine::GameObject* WindowCanvas();
    static void SetWindowCanvas(engine::GameObject* c);

    // Where the top menu goes (the HUD's top-menu root); the scene builder sets it.
    engine::Handle<engine::GameObject> m_TopMenuRoot;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnGameOver(IPlayer* winner);
    void GameOver(IPlayer* winner);

    // What a game type builds: the top menu's template path and the rule component. The modes
    // register themselves; a type without an entry builds nothing.
    struct ModeEntry {
        std::string topMenuTemplate;
        std::function<PoolRulesBase*(engine::GameObject* host)> addRules;
        std::function<std::vector<IPlayer*>(engine::GameObject* topMenu)> getPlayers;
    };
    static void RegisterMode(GameType type, ModeEntry entry);
    static const ModeEntry* FindMode(GameType type);

private:
    static inline engine::Handle<PoolRulesBase> s_Rules;
    static inline engine::Handle<engine::GameObject> s_CurrentUIRoot;
    static inline engine::Handle<engine::GameObject> s_WindowCanvas;
};

}  // namespace game
