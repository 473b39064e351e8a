// The end of a game goes through the ordered post-game steps before GAMEOVER, and a battle keeps
// the type it was built with whatever the launcher chooses next.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/ConstantData.h"
#include "game/rules/BattleHooks.h"
#include "game/rules/PoolRulesBase.h"
#include "game/scenes/GameScenes.h"
#include "game/sim/BattleDriver.h"
#include "game/storage/GameStatistics.h"
#include "game/table/GameManager.h"
#include "tests/support/HeadlessWorld.h"

using namespace game;

namespace {

BattleDriver::Options Typed(GameType type) {
    BattleDriver::Options o;
    o.type = type;
    return o;
}

TEST(GameManagerEnd, PostGameStepsRunInOrderBeforeTheGameIsOver) {
    testsupport::TempDataDir data;
    BattleDriver table(Typed(GameType::Standard));
    PoolRulesBase* rules = table.rules();
    ASSERT_NE(rules, nullptr);
    std::vector<std::string> log;
    std::function<void()> advertClosed;
    int advert = 0, result = 0, reward = 0;
    BattleHooks::beforeGameOver->Add(&result, BattleHooks::ResultWindowStep, [&](std::function<void()> next) {
        log.push_back("result window");
        next();
    });
    BattleHooks::beforeGameOver->Add(&advert, BattleHooks::AdvertStep, [&](std::function<void()> next) {
        log.push_back("advert");
        advertClosed = next;  // the advert ends some frames later
    });
    BattleHooks::beforeGameOver->Add(&reward, BattleHooks::RewardStep, [&](std::function<void()> next) {
        log.push_back("reward");
        next();
    });

    PoolRulesBase::onGameOver.Invoke(nullptr);
    table.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"advert"}));
    EXPECT_NE(rules->State(), GlobalState::GAMEOVER) << "the game ends after the last step";
    ASSERT_TRUE(advertClosed);
    advertClosed();
    EXPECT_EQ(log, (std::vector<std::string>{"advert", "reward", "result window"}));
    EXPECT_EQ(rules->State(), GlobalState::GAMEOVER);
}

TEST(GameManagerEnd, WithoutStepsTheGameIsOverAtOnce) {
    testsupport::TempDataDir data;
    BattleDriver table(Typed(GameType::Standard));
    PoolRulesBase::onGameOver.Invoke(nullptr);
    EXPECT_EQ(table.rules()->State(), GlobalState::GAMEOVER);
}

// Built as the launcher builds it: from GType, in a world that then plays on.
TEST(GameManagerType, ABattleKeepsTheTypeItWasBuiltWith) {
    testsupport::TempDataDir data;
    SetSceneVisuals(false);
    RegisterScenes();
    GameManager::GType = GameType::AI;
    testsupport::HeadlessWorld hw;
    hw.LoadScene(kBattleScene);
    hw.Step();
    GameManager::GType = GameType::Standard;  // the launcher's next choice
    EXPECT_EQ(GameManager::BattleType(), GameType::AI);
    {
        // A second battle, pinned to its own type, beside the first.
        BattleDriver other(Typed(GameType::Free));
        EXPECT_EQ(GameManager::BattleType(), GameType::Free);
        EXPECT_EQ(other.In([] { return GameManager::BattleType(); }), GameType::Free);
    }
    EXPECT_EQ(GameManager::BattleType(), GameType::AI);

    // The computer-opponent statistics follow the battle's type, not the launcher's.
    const int before = ConstantData::gameStatisticsData()->AIBattleCount;
    GameManager::Rules()->GetComponent<GameManager>()->GameOver(nullptr);
    EXPECT_EQ(ConstantData::gameStatisticsData()->AIBattleCount, before + 1);
    GameManager::GType = GameType::None;
}

}  // namespace
