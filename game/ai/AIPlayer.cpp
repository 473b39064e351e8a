/*
 * Runs the computer's turn: Begin collects the balls, decides the shot and hands it to the
 * executor in one call, and PlayerUpdate then advances the act. Awake has to come first, since it
 * creates the three helpers these two dereference. The opponent's settings are static and
 * world-local, filled by UseOpponent and put back by ResetSettings.
 */
#include "game/ai/AIPlayer.h"

#include "engine/core/Random.h"
#include "game/ai/AIControls.h"
#include "game/config/Utils.h"
#include "game/rules/PoolRulesBase.h"
#include "game/table/GameManager.h"

namespace game {

namespace {
constexpr const char* kBattleTable = "Cfg/Battle";
}  // namespace

void AIPlayer::ResetSettings() {
    difficulty = AIDifficulty::Medium;
    degreeOffset = 10.0f;
    canReboundHit = true;
    canReboundPocket = true;
    curBattleInfo->reset();
}

void AIPlayer::UseOpponent(const BattleInfo& opponent) {
    curBattleInfo = opponent;
    // Draws a whole number and divides it by 100, so a draw of 3 gives 0.03; ids from 3 up use the
    // row's own value.
    degreeOffset = opponent.id < 3 ? static_cast<float>(engine::Random::Range(2, 5)) / 100.0f : opponent.degree;
    canReboundHit = opponent.hookBall;
    canReboundPocket = opponent.canReboundInBag;
}

std::optional<BattleInfo> AIPlayer::FindOpponent(int id) {
    // The first row wins should an id occur twice. It is returned as a copy.
    for (const BattleInfo& row : Utils::LoadXML<BattleInfo>(kBattleTable))
        if (row.id == id) return row;
    return std::nullopt;
}

std::string AIPlayer::LadderName() const {
    const std::optional<BattleInfo>& row = curBattleInfo;
    return row ? row->name : std::string();
}

std::string AIPlayer::PortraitArt() const {
    const std::optional<BattleInfo>& row = curBattleInfo;
    return row ? "Portraits/Title_" + std::to_string(row->id) : std::string();
}

void AIPlayer::Awake() {
    BasePlayer::Awake();
    m_Executor = std::make_unique<AIExecutor>(this);
    m_Collector = std::make_unique<AICollector>(this);
    m_Decider = std::make_unique<AIDecider>(this);
}

void AIPlayer::Begin() {
    PoolRulesBase* rules = GameManager::Rules();
    if (rules && rules->State() == GlobalState::GAMEOVER) return;
    AIControls::SetGlobalMask(true);
    m_Executor->SetDecision(m_Decider->Decide(m_Collector->Collect()));
}

// Once the game is over the act stops where it is: nothing more is struck.
void AIPlayer::PlayerUpdate() {
    PoolRulesBase* rules = GameManager::Rules();
    if (rules && rules->State() == GlobalState::GAMEOVER) {
        m_Executor->behaviours.clear();
        return;
    }
    m_Executor->Execute();
}

}  // namespace game
