/*
 * Turns a game type into a running battle and closes it when the rules report the end. Awake fixes
 * the type and subscribes to onGameOver; Start finds the mode's entry, builds the top menu, then
 * the rules, then the players, who may need that menu. The end travels from OnGameOver through the
 * beforeGameOver hook to GameOver, which updates the statistics and sets the GAMEOVER state.
 * Registered modes are shared by the process, while overrides, rules and UI roots are kept per
 * world.
 */
#include "game/table/GameManager.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/io/Resources.h"
#include "game/rules/BattleHooks.h"
#include "game/rules/IPlayer.h"
#include "game/rules/PoolRulesBase.h"
#include "game/storage/GameStatistics.h"

namespace game {

namespace {
std::map<GameType, GameManager::ModeEntry>& Modes() {
    // A static inside the function is built on first use, so modes can register during static
    // initialization whatever order the source files come in.
    static std::map<GameType, GameManager::ModeEntry> m;
    return m;
}
}  // namespace

PoolRulesBase* GameManager::Rules() { return s_Rules.Get(); }
void GameManager::SetRules(PoolRulesBase* rules) { s_Rules = rules; }
engine::GameObject* GameManager::CurrentUIRoot() { return s_CurrentUIRoot.Get(); }
void GameManager::SetCurrentUIRoot(engine::GameObject* root) { s_CurrentUIRoot = root; }
engine::GameObject* GameManager::WindowCanvas() { return s_WindowCanvas.Get(); }
void GameManager::SetWindowCanvas(engine::GameObject* c) { s_WindowCanvas = c; }

GameType GameManager::BattleType() {
    const WorldBattle& b = *s_Battle;
    if (b.pinned) return *b.pinned;
    // Before Awake has stored a type, the launcher's current choice is the answer.
    return b.built ? *b.built : GType;
}

void GameManager::SetBattleType(GameType type) { s_Battle->pinned = type; }

void GameManager::RegisterMode(GameType type, ModeEntry entry) { Modes()[type] = std::move(entry); }

void GameManager::OverrideMode(GameType type, ModeEntry entry) { s_Battle->modes[type] = std::move(entry); }

// The pointer leads into a map: adding other types leaves it valid, but registering the same type
// again overwrites the entry it points to.
const GameManager::ModeEntry* GameManager::FindMode(GameType type) {
    const auto& own = s_Battle->modes;
    if (auto it = own.find(type); it != own.end()) return &it->second;
    auto it = Modes().find(type);
    return it == Modes().end() ? nullptr : &it->second;
}

void GameManager::Awake() {
    // The battle keeps the launcher's choice as it is now, for as long as it runs.
    s_Battle->built = GType;
    PoolRulesBase::onGameOver.Add(this, &GameManager::OnGameOver);
}

// Matches the Add in Awake; the event is class-wide and would otherwise keep a destroyed manager
// on its list.
void GameManager::OnDestroy() { PoolRulesBase::onGameOver.Remove(this, &GameManager::OnGameOver); }

void GameManager::Start() {
    const GameType type = BattleType();
    const ModeEntry* mode = FindMode(type);
    if (!mode) {
        // Without an entry Start stops here, leaving no menu and the current rules unchanged.
        engine::LoggerHelper::Warning("no rules for game type " + std::to_string(static_cast<int>(type)), false);
        return;
    }
    engine::GameObject* topMenu = nullptr;
    // The menu is optional: with no template topMenu stays null, and getPlayers has to cope with
    // that.
    if (!mode->topMenuTemplate.empty() && engine::Resources::Has(mode->topMenuTemplate)) {
        engine::GameObject* root = m_TopMenuRoot.Get();
        // At its own size: the HUD's layout leaves the top band to it.
        topMenu = engine::Resources::Instantiate(mode->topMenuTemplate, root ? root->transform() : nullptr);
    }
    PoolRulesBase* rules = mode->addRules ? mode->addRules(gameObject()) : nullptr;
    // Published before the players are handed over, so code reached from SetPlayers already finds
    // these rules through Rules().
    SetRules(rules);
    // The rules start (rack, turn 1) before their first frame, so the players are set in time.
    if (rules) rules->SetPlayers(mode->getPlayers ? mode->getPlayers(topMenu) : std::vector<IPlayer*>{});
}

void GameManager::OnGameOver(IPlayer* winner) {
    // The hook decides when finish is called; the handle makes it do nothing if the manager has
    // been destroyed by then.
    auto finish = [handle = engine::Handle<GameManager>(this), winner] {
        if (GameManager* gm = handle.Get()) gm->GameOver(winner);
    };
    BattleHooks::beforeGameOver->Run(finish);
}

void GameManager::GameOver(IPlayer* winner) {
    if (BattleType() == GameType::AI) {
        GameStatistics::MarkAIBattleCount(1);
        // Only a computer winner is left out, so an ending with a null winner is counted as a win
        // too.
        if (!winner || !winner->IsComputer()) GameStatistics::MarkAIBattleWins(1);
    }
    if (PoolRulesBase* rules = Rules()) rules->SetState(GlobalState::GAMEOVER);
}

}  // namespace game
