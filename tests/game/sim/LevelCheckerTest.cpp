// The level checker: its previews foretell the game exactly, a position carries over to a fresh
// world whole, a line it finds wins and replays to the same end, and replay files are read safely.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "game/config/LevelDataIndex.h"
#include "game/rules/PoolRulesMission.h"
#include "game/sim/BattleDriver.h"
#include "game/sim/LevelChecker.h"
#include "game/table/AbsorbBall.h"
#include "game/table/BombBall.h"
#include "tests/game/rules/MissionTable.h"

namespace {

using namespace game;
using testsupport::LevelLayout;
using testsupport::MissionTable;

void ExpectSame(const MissionPosition& a, const MissionPosition& b, float tolerance) {
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.shotsRemain, b.shotsRemain);
    EXPECT_EQ(a.combo, b.combo);
    EXPECT_EQ(a.targets, b.targets);
    EXPECT_EQ(a.over, b.over);
    EXPECT_EQ(a.won, b.won);
    EXPECT_NEAR(a.cueX, b.cueX, tolerance);
    EXPECT_NEAR(a.cueZ, b.cueZ, tolerance);
    ASSERT_EQ(a.balls.size(), b.balls.size());
    for (size_t i = 0; i < a.balls.size(); ++i) {
        SCOPED_TRACE("ball " + std::to_string(a.balls[i].id));
        EXPECT_EQ(a.balls[i].id, b.balls[i].id);
        EXPECT_EQ(a.balls[i].place, b.balls[i].place);
        EXPECT_EQ(a.balls[i].swallowedBy, b.balls[i].swallowedBy);
        EXPECT_NEAR(a.balls[i].x, b.balls[i].x, tolerance);
        EXPECT_NEAR(a.balls[i].z, b.balls[i].z, tolerance);
    }
}

// What a preview world foresees for a shot is what the game then does with it: the same pots,
// shots and score, the balls within a hair of the same places (the two physics worlds differ only
// in what the engine keeps of the contacts before the shot).
TEST(LevelChecker, APreviewForetellsTheGame) {
    testsupport::TempDataDir dir;
    for (const char* name : {"1-1", "1-5"}) {
        SCOPED_TRACE(name);
        auto level = LevelDataIndex::Shipped()->Item(name);
        ASSERT_NE(level, nullptr);
        LevelSearch search(level, LevelCheckOptions{}, 0);
        const std::vector<CheckedShot> shots = search.Candidates(4);
        ASSERT_EQ(shots.size(), 4u);
        for (const CheckedShot& shot : shots) {
            LevelSearch game(level, LevelCheckOptions{}, 0);
            const LevelSearch::Preview p = game.Try(shot);
            ASSERT_TRUE(p.valid);
            ASSERT_TRUE(game.Play(shot));
            ExpectSame(p.after, game.position(), 0.01f);
        }
    }
}

// A mission halfway: a red potted, a blue inside the absorb ball, the bomb's clock run down.
TEST(LevelChecker, APositionCarriesOverToAFreshWorldWhole) {
    LevelLayout s;
    s.storedShots = 9;
    s.balls = {{20, BallType::ABSORB, -1.0f, 0.0f}, {21, BallType::BLUECUSTOM, 0.0f, 0.0f}, {16, BallType::REDCUSTOM, -3.0f, 1.5f},
               {22, BallType::BOMB, 3.0f, -1.5f}};
    s.cueX = -4.0f;
    s.cueZ = -2.0f;
    MissionTable t(s);
    t.driver.In([&] { t.ball(20)->body()->SetVelocity({2.0f, 0, 0}); });
    t.driver.Step(90);
    ASSERT_TRUE(t.Shot({{16, TopLeft}}));
    t.driver.Step(30);
    const MissionPosition before = MissionPosition::Take(t.driver);
    ASSERT_EQ(before.balls.size(), 4u);

    BattleDriver::Options o;
    o.type = GameType::Mission;
    auto level = t.level;
    o.beforeBuild = [level] { PoolRulesMission::PinLevel(level); };
    BattleDriver fresh(o);
    before.Apply(fresh);
    const MissionPosition after = MissionPosition::Take(fresh);
    ExpectSame(before, after, 1e-5f);
    auto find = [](const MissionPosition& p, int id) {
        for (const MissionPosition::Ball& b : p.balls)
            if (b.id == id) return b;
        return MissionPosition::Ball{};
    };
    EXPECT_EQ(find(after, 21).place, MissionPosition::Place::Swallowed);
    EXPECT_EQ(find(after, 21).swallowedBy, 20);
    EXPECT_EQ(find(after, 16).place, MissionPosition::Place::Gone);
    EXPECT_LT(find(before, 22).bombTime, 59.0f);
    EXPECT_NEAR(find(after, 22).bombTime, find(before, 22).bombTime, 0.05f) << "the clock goes on from where it stood";
    EXPECT_EQ(after.score, 100);
    EXPECT_EQ(after.turn, before.turn);
}

TEST(LevelChecker, FindsAWinningLineThatReplaysToTheSameEnd) {
    testsupport::TempDataDir dir;
    auto level = LevelDataIndex::Shipped()->Item("2-7");  // a bomb with two reds
    ASSERT_NE(level, nullptr);
    LevelCheckOptions o;
    o.budget = 24;
    o.lines = 1;
    const LevelCheckResult found = CheckLevel(level, o);
    ASSERT_TRUE(found.won);
    EXPECT_LE(found.shotsUsed, level->shotCount());
    EXPECT_EQ(found.shotsUsed, static_cast<int>(found.shots.size()));
    EXPECT_GT(found.score, 0);
    const LevelCheckResult again = ReplayLevel(level, found.shots, o);
    EXPECT_TRUE(again.won);
    EXPECT_EQ(again.score, found.score);
    EXPECT_EQ(again.stars, found.stars);
    EXPECT_EQ(again.shotsUsed, found.shotsUsed);

    // Without its last shot the line has not won.
    std::vector<CheckedShot> shorter(found.shots.begin(), found.shots.end() - 1);
    EXPECT_FALSE(ReplayLevel(level, shorter, o).won);
}

TEST(LevelChecker, ShotObjectsAreReadLikeTheSimulatorsAndBadOnesRefused) {
    std::string failure;
    auto ok = CheckedShot::FromJson(*engine::ParseJson(R"({"aim_at":[10,-4.5],"power":0.4,"spin":[0,-0.6]})"), failure);
    ASSERT_TRUE(ok.has_value()) << failure;
    EXPECT_FLOAT_EQ(ok->aimZ, -4.5f);
    EXPECT_FLOAT_EQ(ok->spinY, -0.6f);
    auto round = CheckedShot::FromJson(ok->ToJson(), failure);
    ASSERT_TRUE(round.has_value());
    EXPECT_EQ(round->ToJson(), ok->ToJson());
    for (const char* bad : {R"({"power":0.4})", R"({"aim_at":[1],"power":0.4})", R"({"aim_at":[1,"x"]})", R"({"aim_at":[1,2],"power":1.5})",
                            R"({"aim_at":[1,2],"spin":[2,0]})", R"({"aim_at":[1,2],"elevation":-1})", R"([1,2])"}) {
        SCOPED_TRACE(bad);
        failure.clear();
        EXPECT_FALSE(CheckedShot::FromJson(*engine::ParseJson(bad), failure).has_value());
        EXPECT_FALSE(failure.empty());
    }
}

}  // namespace
