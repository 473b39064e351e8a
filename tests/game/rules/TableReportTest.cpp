// The table reaches the rules only through its reports: each report is handled once, by the rules
// first, and a tool tapping the reports sees the same ones in the same order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "game/control/PoolCue.h"
#include "game/control/ShotParams.h"
#include "game/core/ConstantData.h"
#include "game/core/TableGeometry.h"
#include "game/rules/PoolRulesBase.h"
#include "game/rules/TableReport.h"
#include "game/storage/GameStatistics.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"
#include "tests/support/BattleWorld.h"

namespace {

using engine::Vector3;
using namespace game;
namespace TG = TableGeometry;

// Ball 1 rolls into the top-right pocket while the cue ball is shot into the right-hand rail.
void PotAndRail(testsupport::BattleWorld& bw) {
    bw.ClearTable();
    bw.Place(0, TG::HalfLength - 1.5f, -1.0f);
    bw.Place(1, TG::HalfLength - 0.7f, TG::HalfWidth - 0.7f);
    bw.ReadyToAim();
    bw.pools()->Ball(1)->body()->SetVelocity(engine::Normalized(Vector3(1, 0, 1)) * 2.5f);
    ShotParams shot;
    shot.aimDirection = Vector3(1, 0, 0);
    shot.strength = 0.3f;
    bw.pools()->Cue()->Strike(shot);
    bw.hw().RunSeconds(2.0f);
}

TEST(TableReports, EachReachesTheRulesOnceAndBeforeATap) {
    testsupport::BattleWorld bw;
    PoolRulesBase* rules = bw.rules();
    GameStatistics* stats = ConstantData::gameStatisticsData();
    ASSERT_NE(stats, nullptr);
    const int pottedBefore = stats->pottedBalls;
    int fired = 0;
    const int key = 0;
    PoolRulesBase::onFireBall.Add(&key, [&] { ++fired; });
    // For each report: its name and ball, and whether the rules had already acted on it.
    struct Seen {
        std::string type;
        int ball;
        bool handled;
    };
    std::vector<Seen> seen;
    TableReport::onReport.Add(&key, [&](const TableReport& r) {
        const int id = r.ball ? r.ball->GetBallID() : -1;
        bool handled = true;
        switch (r.type) {
            case TableReport::Type::BallFired: handled = rules->State() == GlobalState::ROLLING; break;
            case TableReport::Type::BallHitRail: handled = rules->HittedRailBallsThisRound().count(id) == 1; break;
            case TableReport::Type::PotBall:
                handled = r.ball->BallState() == PoolBall::State::POTTED && !rules->PottedBallListThisRound().empty() &&
                          rules->PottedBallListThisRound().back().Get() == r.ball;
                break;
            default: break;
        }
        seen.push_back({TableReport::TypeName(r.type), id, handled});
    });
    PotAndRail(bw);
    PoolRulesBase::onFireBall.Remove(&key);
    TableReport::onReport.Remove(&key);

    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().type, "BallFired");
    EXPECT_EQ(fired, 1);
    int pots = 0, cueRails = 0;
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(seen[i].type + " " + std::to_string(seen[i].ball));
        EXPECT_TRUE(seen[i].handled);
        if (seen[i].type == "PotBall") ++pots;
        if (seen[i].type == "CueBallHitRail") {
            ++cueRails;
            // The cue ball's rail contact is also a rail hit of ball 0, reported right after.
            ASSERT_LT(i + 1, seen.size());
            EXPECT_EQ(seen[i + 1].type, "BallHitRail");
            EXPECT_EQ(seen[i + 1].ball, 0);
        }
    }
    EXPECT_EQ(pots, 1);
    EXPECT_GE(cueRails, 1);
    ASSERT_EQ(rules->PottedBallListThisRound().size(), 1u);
    EXPECT_EQ(rules->PottedBallListThisRound()[0].Get(), bw.pools()->Ball(1));
    EXPECT_EQ(stats->pottedBalls, pottedBefore + 1) << "the ball was taken off the table once";
}

TEST(TableReports, WithoutTheReportsTheRulesHearNothing) {
    testsupport::BattleWorld bw;
    PoolRulesBase* rules = bw.rules();
    int fired = 0;
    const int key = 0;
    PoolRulesBase::onFireBall.Add(&key, [&] { ++fired; });
    TableReport::onReport.Clear();
    PotAndRail(bw);
    PoolRulesBase::onFireBall.Remove(&key);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(rules->State(), GlobalState::IDLE);
    EXPECT_TRUE(rules->PottedBallListThisRound().empty());
    EXPECT_TRUE(rules->HittedRailBallsThisRound().empty());
    EXPECT_NE(bw.pools()->Ball(1)->BallState(), PoolBall::State::POTTED);
}

}  // namespace
