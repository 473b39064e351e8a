// The aim a turn starts with, on the real eight-ball table: the shot before is fed in as the table
// reports it, with the cue left pointing into a pocket, and the next turn must start aimed at the
// nearest ball its player may hit first.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "game/control/PoolCue.h"
#include "game/rules/TableReport.h"
#include "game/table/WhiteBall.h"
#include "tests/game/rules/EightBallTable.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using game::BallType;
using game::GlobalState;
using testsupport::EightBallTable;

constexpr BallType NONE = BallType::NONE, SOLID = BallType::SOLID, STRIPE = BallType::STRIPE, BLACK = BallType::BLACK;

// Degrees between the cue's aim and the line from the cue ball to a ball.
float AimError(EightBallTable& t, int id) {
    const Vector3 f = game::Pools::CurrentCue()->transform()->forward();
    const Vector3 d = t.pools()->Ball(id)->position() - t.pools()->CueBall()->GetPosition();
    return std::fabs(engine::SignedAngle(Vector3(f.x, 0, f.z), Vector3(d.x, 0, d.z), engine::Vec3::up));
}

void TapOnTheCueBall(EightBallTable& t) {
    const Vector3 s = t.pools()->CueBall()->GetScreenPosition();
    engine::Input::QueueTap(Vector2(s.x, s.y) + Vector2(3, -2));
    t.hw.Step(2);
}

struct Report {
    char kind;  // 'h' cue ball hits, 'r' ball at a rail, 'p' ball potted
    int ball;
};

struct AimCase {
    const char* name;
    BallType g0, g1;  // player 0 shoots the shot fed in
    std::vector<EightBallTable::Spot> table;  // id 0 is the cue ball
    std::vector<Report> shot;
    int expected;  // the ball the next turn is aimed at
};

const AimCase kCases[] = {
    {"open_table_passes_over_the_nearer_black", NONE, NONE,
     {{0, -2, 0}, {8, -1.5f, 0.3f}, {3, 0, 0.5f}, {12, 1, -1}}, {{'h', 3}, {'r', 3}}, 3},
    {"own_group_over_a_nearer_ball_of_the_other", SOLID, STRIPE,
     {{0, -2, 0}, {9, -1.6f, 0.2f}, {8, -1.2f, -0.5f}, {3, 1, 1}, {4, 3, 2}}, {{'h', 4}, {'p', 4}}, 3},
    {"group_cleared_in_the_shot_aims_at_the_black", SOLID, STRIPE,
     {{0, -2, 0}, {9, -1.6f, 0.2f}, {12, -1, 1}, {8, 2, -1}, {4, 3, 2}}, {{'h', 4}, {'p', 4}}, 8},
    {"the_next_player_cleared_before", STRIPE, BLACK,
     {{0, -2, 0}, {12, -1.6f, 0.2f}, {3, 0, -1}, {8, 2, 1}}, {{'h', 12}, {'r', 12}}, 8},
    {"the_next_player_of_the_other_group", SOLID, STRIPE,
     {{0, -2, 0}, {3, -1.6f, 0.2f}, {8, -1.2f, -0.5f}, {12, 0.5f, 1}, {10, 2, -1}}, {{'h', 3}, {'r', 3}}, 12},
};

class DefaultAim : public ::testing::TestWithParam<AimCase> {};

TEST_P(DefaultAim, TheNextTurnStartsAimedAtTheNearestLegalBall) {
    const AimCase& c = GetParam();
    EightBallTable t;
    t.Layout(c.table);
    t.Position(4, c.g0, c.g1);
    // The last shot left the cue pointing into the corner pocket by the cue ball.
    game::Pools::CurrentCue()->AimAtWorld(Vector3(-5.3f, 0, -2.65f));
    t.hw.Step();
    using game::TableReport;
    TableReport::Raise(TableReport::Type::BallFired, t.pools()->CueBall());
    for (const Report& r : c.shot) {
        game::PoolBall* b = t.pools()->Ball(r.ball);
        if (r.kind == 'h') TableReport::Raise(TableReport::Type::WhiteBallHitBall, b);
        else if (r.kind == 'r') TableReport::Raise(TableReport::Type::BallHitRail, b);
        else TableReport::Raise(TableReport::Type::PotBall, b, game::TopLeft);
    }
    ASSERT_TRUE(t.hw.RunUntil([&] { return t.rules()->turn() > 4; }, 60 * 5));
    ASSERT_EQ(t.rules()->State(), GlobalState::IDLE);
    EXPECT_LT(AimError(t, c.expected), 0.1f);
    t.hw.Step();
    EXPECT_LT(AimError(t, c.expected), 0.1f) << "and stays so once the frame has run";
}

INSTANTIATE_TEST_SUITE_P(Cases, DefaultAim, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Ball in hand, on the break and after a foul: the cue comes back aimed from where the ball was
// put; a confirming tap on the ball itself keeps that aim, a tap away from it aims there.
TEST(DefaultAimWithBallInHand, ThePlacedBallIsAimedAtTheNearestLegalBall) {
    {
        SCOPED_TRACE("the break");
        EightBallTable t;
        ASSERT_EQ(t.rules()->turn(), 1);
        ASSERT_EQ(t.rules()->State(), GlobalState::DRAG_WHITEBALL);
        game::Pools::CurrentCue()->AimAtWorld(Vector3(-5.3f, 0, 2.65f));
        TapOnTheCueBall(t);
        ASSERT_EQ(t.rules()->State(), GlobalState::IDLE);
        int nearest = -1;
        float best = 1e9f;
        for (int id = 1; id <= 15; ++id) {
            const float d = engine::Magnitude(t.pools()->Ball(id)->position() - t.pools()->CueBall()->GetPosition());
            if (id != 8 && d < best) best = d, nearest = id;
        }
        EXPECT_LT(AimError(t, nearest), 0.1f);
    }
    {
        SCOPED_TRACE("after a foul");
        EightBallTable t;
        t.Layout({{0, -2, 0}, {3, -1.5f, 0.3f}, {12, 1, -1}, {10, 2, 1.5f}});
        t.Position(4, SOLID, STRIPE);
        using game::TableReport;
        TableReport::Raise(TableReport::Type::BallFired, t.pools()->CueBall());
        TableReport::Raise(TableReport::Type::BallHitRail, t.pools()->CueBall());  // no ball hit
        ASSERT_TRUE(t.hw.RunUntil([&] { return t.rules()->turn() > 4; }, 60 * 8));
        ASSERT_EQ(t.rules()->State(), GlobalState::DRAG_WHITEBALL);
        TapOnTheCueBall(t);
        ASSERT_EQ(t.rules()->State(), GlobalState::IDLE);
        EXPECT_LT(AimError(t, 12), 0.1f);
    }
}

}  // namespace
