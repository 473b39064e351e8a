#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldLocal.h"
#include "game/core/GameTypes.h"

namespace engine {
class GameObject;
}

namespace game {

class IPlayer;
class PoolRulesBase;

// In the battle scene: builds the chosen mode's top menu and rule component, hands the players to
// the rules, and turns the rules' game-over into the end of the game. Its class-level state (the
// rules, the UI roots) belongs to the world that runs the battle.
class GameManager : public engine::Component {
public:
    static PoolRulesBase* Rules();
    static void SetRules(PoolRulesBase* rules);
    // The launcher's choice for the next battle. Process-wide, like the rest of what the menus
    // carry into a battle; a battle reads BattleType() instead, so it keeps the type it was built
    // with whatever the launcher (or another world) chooses next.
    static inline GameType GType = GameType::None;
    // The type of the current world's battle: the one SetBattleType pinned for this world, else
    // GType as it stood when this world's battle scene was built, else GType.
    static GameType BattleType();
    // Pins the type of this world's battles, whatever GType says (a battle driven beside another).
    static void SetBattleType(GameType type);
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
    // What a type builds in this world only, before the registered modes (both seats to the
    // computer in self-play, without touching the window's battle).
    static void OverrideMode(GameType type, ModeEntry entry);
    // This world's override, else the registered mode, else nothing.
    static const ModeEntry* FindMode(GameType type);

private:
    struct WorldBattle {
        std::optional<GameType> pinned;
        std::optional<GameType> built;
        std::map<GameType, ModeEntry> modes;
    };
    static inline engine::WorldLocal<WorldBattle> s_Battle;
    static inline engine::WorldLocal<engine::Handle<PoolRulesBase>> s_Rules;
    static inline engine::WorldLocal<engine::Handle<engine::GameObject>> s_CurrentUIRoot;
    static inline engine::WorldLocal<engine::Handle<engine::GameObject>> s_WindowCanvas;
};

}  // namespace game
