// The mission's rules on fixed tables: the level build, scoring with the combo, the marked pockets,
// the cue-ball penalty, the win and its stars, the loss.
#include <gtest/gtest.h>

#include "game/rules/MissionPlayer.h"
#include "game/rules/PoolRulesMission.h"
#include "game/table/Pools.h"
#include "game/table/WhiteBall.h"
#include "tests/game/rules/MissionTable.h"

namespace {

using namespace game;
using testsupport::LevelSpec;
using testsupport::MissionTable;

// A red ball before the top-right pocket, the cue ball behind it on the diagonal.
LevelSpec OneRed() {
    LevelSpec s;
    s.balls = {{16, BallType::REDCUSTOM, 4.6f, 1.95f}, {17, BallType::YELLOWCUSTOM, -3.0f, -1.6f}};
    s.cueX = 3.6f;
    s.cueZ = 0.95f;
    return s;
}

TEST(MissionRules, PottingARedScoresAndCountsTheShot) {
    MissionTable t(OneRed());
    ASSERT_NE(t.rules(), nullptr);
    ASSERT_NE(t.player(), nullptr);
    EXPECT_EQ(t.player()->ShotsRemain(), 5);
    EXPECT_EQ(t.rules()->TargetBalls().size(), 2u);
    ASSERT_TRUE(t.Play(4.6f, 1.95f, 0.45f, {0, -0.8f}));
    EXPECT_EQ(t.player()->Score(), 100);
    EXPECT_EQ(t.player()->Combo(), 1);
    EXPECT_EQ(t.player()->ShotsRemain(), 4);
    EXPECT_EQ(t.rules()->TargetBalls().size(), 1u);
}

}  // namespace
