// A whole quick-fire game with real shots (the computer's decisions, struck through the cue) until
// the clock ends it: the racks come back through the physics, every ball is on the table or among
// the potted ones, the game ends once and its result is the record that was kept.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/ai/AIDecider.h"
#include "game/ai/AIPlayer.h"
#include "game/control/PoolCue.h"
#include "game/control/ShotParams.h"
#include "game/core/ConstantData.h"
#include "game/rules/PoolRulesQuickFire.h"
#include "game/rules/QuickFirePlayer.h"
#include "game/sim/BattleDriver.h"
#include "game/storage/QuickFirePlayerData.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace game;

TEST(QuickFireGame, RealShotsUntilTheClockEndsIt) {
    testsupport::TempDataDir data;
    BattleDriver::Options o;
    o.type = GameType::QuickFire;
    o.seed = 21;
    o.beforeBuild = [] { AIPlayer::degreeOffset = 0.0f; };
    BattleDriver w(o);
    auto* rules = dynamic_cast<PoolRulesQuickFire*>(w.rules());
    ASSERT_NE(rules, nullptr);
    QuickFirePlayer* player = rules->player();
    int ends = 0, results = 0, cueBalls = 0;
    QuickFirePlayerData shown;
    int key = 0;
    w.In([&] {
        PoolRulesBase::onGameOver.Add(&key, [&](IPlayer*) { ++ends; });
        PoolRulesBase::onCueballPotted.Add(&key, [&] { ++cueBalls; });
    });
    player->showResult = [&](const QuickFirePlayerData& d) {
        ++results;
        shown = d;
    };
    int shots = 0, racksSeen = 1;
    while (rules->State() != GlobalState::GAMEOVER && shots < 1000) {
        if (rules->State() != GlobalState::IDLE) {
            w.Step();
            continue;
        }
        w.In([&] {
            CollectedMessage msg;
            for (PoolBall* b : w.pools()->BallsArray())
                if (b && b->GetBallID() != 0 && b->BallState() == PoolBall::State::IDLE) msg.ballList.push_back(b);
            AIDecider decider(nullptr);
            const DecidedMessage d = decider.Decide(msg);
            ShotParams shot;
            shot.aimPoint = d.hitPoint;
            shot.strength = d.powerScale;
            w.cue()->Strike(shot);
        });
        ++shots;
        ASSERT_TRUE(w.RunUntilJudged(60.0f)) << "shot " << shots << " never ended";
        w.Step();
        // Whatever happened, the fifteen are on the table or among the potted since the last rack.
        int onTable = 0;
        for (PoolBall* b : w.pools()->BallsArray())
            if (b && b->GetBallID() != 0 && b->BallState() == PoolBall::State::IDLE) ++onTable;
        if (rules->State() != GlobalState::GAMEOVER)
            EXPECT_EQ(onTable + static_cast<int>(rules->PottedBallList().size()), 15) << "after shot " << shots;
        racksSeen = std::max(racksSeen, player->Rank());
    }
    w.Step(30);
    w.In([&] {
        PoolRulesBase::onGameOver.Remove(&key);
        PoolRulesBase::onCueballPotted.Remove(&key);
    });
    ASSERT_EQ(rules->State(), GlobalState::GAMEOVER);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(results, 1);
    const QuickFirePlayerData& d = player->Data();
    EXPECT_GE(racksSeen, 2) << d.combo << " pots in " << d.ShotCount << " shots";
    EXPECT_EQ(d.ShotCount, shots);
    EXPECT_GE(d.Score, 100 * d.combo) << "every pot is worth 100 at least";
    // The clock ran for two minutes and the pots' bonuses, less the cue balls' penalties (less than
    // thirty seconds when the clock had less left).
    const float bonus = 120.0f + 10.0f * static_cast<float>(d.combo);
    EXPECT_LE(d.PlayTime, bonus + 0.1f);
    EXPECT_GE(d.PlayTime, bonus - 30.0f * static_cast<float>(cueBalls) - 0.1f) << cueBalls << " cue balls potted";
    EXPECT_EQ(shown.Score, d.Score);
    ASSERT_NE(ConstantData::quickFireRecords(), nullptr);
    EXPECT_EQ(ConstantData::quickFireRecords()->HighScore, std::max(d.Score, d.HighScore));
}

}  // namespace
