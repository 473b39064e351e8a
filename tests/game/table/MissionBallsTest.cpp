// The mission balls: what the absorb and singularity balls do to each kind of ball
// they touch, the bomb's clock, the demon ball, the neutral ball.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"
#include "game/core/ConstantData.h"
#include "game/rules/PoolRulesMission.h"
#include "game/storage/GameStatistics.h"
#include "game/table/AbsorbBall.h"
#include "game/table/BombBall.h"
#include "game/table/Pools.h"
#include "game/table/WhiteBall.h"
#include "tests/game/rules/MissionTable.h"

namespace {

using namespace game;
using testsupport::LevelLayout;
using testsupport::MissionTable;

// The red is the spare target: while it is on the table, losing the special or the touched ball
// does not clear the mission.
constexpr int kSpecial = 20, kTouched = 21, kRed = 16;

// Swallowed keeps the touched ball alive but off the table with its collider off, Destroyed
// removes its object altogether, and Bounce leaves both balls in play.
enum class Result { Bounce, Swallowed, Destroyed };

// Used only to label failures; a type without a case here shows as "?".
const char* Name(BallType t) {
    switch (t) {
        case BallType::WHITE: return "cue ball";
        case BallType::REDCUSTOM: return "red";
        case BallType::ABSORB: return "absorb";
        case BallType::SINGULARITY: return "singularity";
        case BallType::JIANGYOU: return "neutral";
        case BallType::BOMB: return "bomb";
        case BallType::DEMON: return "demon";
        default: return "?";
    }
}

// The special ball and the touched ball side by side on the long axis, a red target far away.
LevelLayout Pair(BallType special, BallType touched) {
    // The pair starts one unit apart on z = 0. The red at z = -2 is off that line, so the rolling
    // ball meets nothing else first.
    LevelLayout s;
    s.storedShots = 9;
    s.balls = {{kSpecial, special, -1.0f, 0.0f}, {kRed, BallType::REDCUSTOM, 4.0f, -2.0f}};
    // The cue ball is placed through cueX and cueZ and not through the ball list, so as the
    // touched ball it takes the spot at the origin. Otherwise it is moved well out of the way.
    if (touched == BallType::WHITE) {
        s.cueX = 0.0f;
        s.cueZ = 0.0f;
    } else {
        s.balls.push_back({kTouched, touched, 0.0f, 0.0f});
        s.cueX = -4.0f;
        s.cueZ = -2.0f;
    }
    return s;
}

// Each pairing: the special ball rolls into the touched one, or (last column) the touched
// one rolls into the resting special ball.
TEST(MissionBalls, AbsorbAndSingularityContactRules) {
    struct Case {
        BallType special, touched;
        bool specialRolls;
        Result expected;
    };
    // The rules that these rows spell out: a rolling absorb ball swallows anything but the cue
    // ball and the neutral ball; a rolling singularity destroys anything but those two and the
    // absorb ball. A special ball at rest only bounces. The outcome thus depends on who rolls:
    // absorb into singularity swallows, singularity into absorb bounces.
    const Case cases[] = {
        {BallType::ABSORB, BallType::WHITE, true, Result::Bounce},
        {BallType::ABSORB, BallType::JIANGYOU, true, Result::Bounce},
        {BallType::ABSORB, BallType::ABSORB, true, Result::Swallowed},
        {BallType::ABSORB, BallType::REDCUSTOM, true, Result::Swallowed},
        {BallType::ABSORB, BallType::BOMB, true, Result::Swallowed},
        {BallType::ABSORB, BallType::SINGULARITY, true, Result::Swallowed},
        {BallType::ABSORB, BallType::DEMON, true, Result::Swallowed},
        {BallType::ABSORB, BallType::REDCUSTOM, false, Result::Bounce},
        {BallType::SINGULARITY, BallType::WHITE, true, Result::Bounce},
        {BallType::SINGULARITY, BallType::JIANGYOU, true, Result::Bounce},
        {BallType::SINGULARITY, BallType::ABSORB, true, Result::Bounce},
        {BallType::SINGULARITY, BallType::REDCUSTOM, true, Result::Destroyed},
        {BallType::SINGULARITY, BallType::BOMB, true, Result::Destroyed},
        {BallType::SINGULARITY, BallType::SINGULARITY, true, Result::Destroyed},
        {BallType::SINGULARITY, BallType::DEMON, true, Result::Destroyed},
        {BallType::SINGULARITY, BallType::REDCUSTOM, false, Result::Bounce},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.special)) + " and " + Name(c.touched) + (c.specialRolls ? ", rolling" : ", at rest"));
        MissionTable t(Pair(c.special, c.touched));
        PoolBall* special = t.ball(kSpecial);
        PoolBall* touched = c.touched == BallType::WHITE ? t.pools()->CueBall() : t.ball(kTouched);
        ASSERT_TRUE(special && touched);
        // A destroyed ball would leave the raw pointer dangling; the handle gives null instead,
        // which is what the Destroyed case looks for.
        const engine::Handle<PoolBall> touchedHandle(touched);
        t.driver.In([&] {
            if (c.specialRolls) special->body()->SetVelocity({2.0f, 0, 0});
            else touched->body()->SetVelocity({-2.0f, 0, 0});
        });
        // At speed 2 the gap of one unit closes in about half a second, so 90 frames leave time
        // for the contact and what follows it.
        t.driver.Step(90);
        t.driver.In([&] {
            PoolBall* b = touchedHandle.Get();
            auto* absorb = dynamic_cast<AbsorbBall*>(special);
            // Only an absorb ball has a list; for a singularity the cast is null and the list
            // stays empty, which the Bounce case relies on.
            const std::vector<PoolBall*> eaten = absorb ? absorb->AbsorbList() : std::vector<PoolBall*>{};
            const std::vector<int>& targets = t.rules()->TargetBalls();
            // Stays false when the ball is gone, so the Destroyed case has to search the targets
            // by id instead.
            const bool target = b && std::find(targets.begin(), targets.end(), b->GetBallID()) != targets.end();
            switch (c.expected) {
                case Result::Swallowed:
                    ASSERT_NE(b, nullptr);
                    EXPECT_EQ(eaten, std::vector<PoolBall*>{b});
                    EXPECT_FALSE(b->sphereCollider()->enabled()) << "parked out of every contact";
                    EXPECT_GT(engine::Magnitude(b->position() - engine::Vector3(0, 0.12f, 0)), 3.0f) << "off the table";
                    break;
                case Result::Destroyed:
                    EXPECT_EQ(b, nullptr) << "the ball is gone";
                    EXPECT_EQ(std::find(targets.begin(), targets.end(), kTouched), targets.end()) << "and no target any more";
                    break;
                case Result::Bounce:
                    ASSERT_NE(b, nullptr);
                    EXPECT_TRUE(eaten.empty());
                    EXPECT_TRUE(b->sphereCollider()->enabled());
                    // A touched ball that was pushed must have left its start at x = 0. One that
                    // rolled itself must not be resting where the special ball stood, at x = -1.
                    EXPECT_GT(std::fabs(b->position().x - (c.specialRolls ? 0.0f : -1.0f)), 0.05f) << "the two met";
                    // The cue, neutral and demon balls are left out of the target check. The
                    // absorb ball is not, so it counts as a target of the mission.
                    if (c.touched != BallType::WHITE && c.touched != BallType::JIANGYOU && c.touched != BallType::DEMON)
                        EXPECT_TRUE(target);
                    break;
            }
        });
    }
}

TEST(MissionBalls, PottingTheAbsorbBallPotsWhatItSwallowed) {
    MissionTable t(Pair(BallType::ABSORB, BallType::BLUECUSTOM));
    t.driver.In([&] { t.ball(kSpecial)->body()->SetVelocity({2.0f, 0, 0}); });
    t.driver.Step(90);
    auto* absorb = dynamic_cast<AbsorbBall*>(t.ball(kSpecial));
    ASSERT_EQ(absorb->AbsorbList().size(), 1u);
    // The swallowing contact leaves balls moving. The shot below has to start from an idle table,
    // so the test waits up to 600 frames for that.
    t.driver.RunUntil([&] { return t.rules()->State() == GlobalState::IDLE && !PoolRulesBase::AnyBallRolling(); }, 600);
    ASSERT_TRUE(t.Shot({{kSpecial, TopLeft}}));
    // Two balls leave play through one pocket, yet only the blue brings points, and the combo goes
    // up by one and not by two.
    EXPECT_EQ(t.player()->Score(), 200) << "the blue scores, the absorb ball itself nothing";
    EXPECT_EQ(t.player()->Combo(), 1);
    EXPECT_TRUE(absorb->AbsorbList().empty());
    EXPECT_EQ(t.rules()->TargetBalls(), std::vector<int>{kRed});
    // The swallowed ball was never destroyed, so it can still be looked up and must now be marked
    // potted.
    t.driver.In([&] { EXPECT_EQ(t.ball(kTouched)->BallState(), PoolBall::State::POTTED); });
}

// Bomb and red share the line z = 1.5 while the cue ball waits at z = -1, so nothing touches until
// a test shoots or pots.
LevelLayout WithBomb() {
    LevelLayout s;
    s.storedShots = 9;
    s.balls = {{kSpecial, BallType::BOMB, -1.0f, 1.5f}, {kRed, BallType::REDCUSTOM, 2.0f, 1.5f}};
    s.cueX = 0.0f;
    s.cueZ = -1.0f;
    return s;
}

// Gives null if the ball with this id is not a bomb, so callers check the result before using it.
BombBall* Bomb(MissionTable& t) { return dynamic_cast<BombBall*>(t.ball(kSpecial)); }

TEST(MissionBalls, ABombPottedWithTimeLeftNeverGoesOff) {
    MissionTable t(WithBomb());
    BombBall* bomb = Bomb(t);
    ASSERT_NE(bomb, nullptr);
    engine::Text* label = bomb->m_BombTickText.Get();
    ASSERT_NE(label, nullptr);
    t.driver.Step(2);
    EXPECT_TRUE(label->gameObject()->activeSelf());
    EXPECT_EQ(label->text(), "59") << "the whole seconds left";
    bomb->m_TimeRemain = 5.0f;
    ASSERT_TRUE(t.Shot({{kSpecial, TopLeft}}));
    EXPECT_EQ(t.player()->Score(), 300);
    // Taken right after the shot and later compared for exact equality, so even one more frame of
    // ticking would fail.
    const float left = bomb->timeRemain();
    // Eight seconds of frames outlast the five that were set, so a clock still running would
    // certainly have gone off.
    t.driver.Step(60 * 8);
    EXPECT_FALSE(bomb->exploded());
    EXPECT_EQ(bomb->timeRemain(), left) << "its clock stopped with the pot";
    EXPECT_FALSE(label->gameObject()->activeSelf()) << "and its label is gone";
    EXPECT_NE(t.rules()->State(), GlobalState::GAMEOVER);
}

TEST(MissionBalls, ABombGoingOffLosesTheMissionASecondLaterWithShotsLeft) {
    MissionTable t(WithBomb());
    // A handle is needed because the blast ends by destroying the bomb; testing the handle then
    // gives false where a plain pointer would dangle.
    engine::Handle<BombBall> bomb(Bomb(t));
    bomb->m_TimeRemain = 0.5f;
    // Balls are rolling when the time runs out: it goes off at once all the same.
    t.ShootAt(2.0f, 1.5f, 0.3f);
    // The fuse is half a second, so a limit of 60 frames leaves about twice the time needed.
    t.driver.RunUntil([&] { return bomb && bomb->exploded(); }, 60);
    ASSERT_TRUE(bomb && bomb->exploded());
    EXPECT_TRUE(t.driver.In([] { return PoolRulesBase::AnyBallRolling(); })) << "balls still roll";
    // The bomb goes in two stages: its object is switched off at the blast and destroyed only once
    // the delayed loss has arrived.
    EXPECT_FALSE(bomb->gameObject()->activeSelf());
    EXPECT_NE(t.rules()->State(), GlobalState::GAMEOVER) << "the end comes a second later";
    // 70 frames are a little over a second, enough to pass the delay between the blast and the
    // loss.
    t.driver.Step(70);
    EXPECT_EQ(t.rules()->State(), GlobalState::GAMEOVER);
    EXPECT_EQ(t.player()->outcome(), MissionPlayer::Outcome::Lost);
    // With shots still in hand the loss can only come from the bomb, not from running out of
    // shots.
    EXPECT_GT(t.player()->ShotsRemain(), 0);
    EXPECT_FALSE(bomb) << "the bomb's object is destroyed";
}

TEST(MissionBalls, AWinInsideTheBlastsSecondStands) {
    MissionTable t(WithBomb());
    engine::Handle<BombBall> bomb(Bomb(t));
    int overs = 0;
    // The counter's address doubles as the key for removing the handler. The handler captures a
    // local by reference, so it has to be removed before the test returns.
    t.driver.In([&] { PoolRulesBase::onGameOver.Add(&overs, [&](IPlayer*) { ++overs; }); });
    bomb->m_TimeRemain = 0.05f;
    // Five frames are about 0.08 seconds, past the 0.05 left on the clock but far inside the
    // second before the loss.
    t.driver.Step(5);
    ASSERT_TRUE(bomb->exploded());
    ASSERT_TRUE(t.Shot({{kRed, TopRight}}));
    EXPECT_EQ(t.player()->outcome(), MissionPlayer::Outcome::Won) << "the bomb left the targets when it went off";
    // Runs beyond the moment when the pending loss would arrive: it must neither raise a second
    // game over nor turn the win around.
    t.driver.Step(90);
    EXPECT_EQ(overs, 1);
    EXPECT_EQ(t.player()->outcome(), MissionPlayer::Outcome::Won);
    EXPECT_FALSE(bomb);
    t.driver.In([&] { PoolRulesBase::onGameOver.Remove(&overs); });
}

TEST(MissionBalls, ADemonBallLosesAtOnceAndNothingMoreOnceTheGameIsOver) {
    LevelLayout s;
    s.storedShots = 9;
    // Two demons are needed: one to end the game and one to pot after it has ended.
    s.balls = {{30, BallType::DEMON, -1.0f, 1.5f}, {31, BallType::DEMON, 1.0f, 1.5f}, {kRed, BallType::REDCUSTOM, 3.0f, 1.5f}};
    s.cueZ = -1.0f;
    struct Case {
        const char* name;
        bool winFirst;
    };
    for (const Case c : {Case{"lost to a demon", false}, Case{"won first", true}}) {
        SCOPED_TRACE(c.name);
        MissionTable t(s);
        std::vector<bool> overs;
        // A null winner means the mission was lost, so each entry records whether that game over
        // was a win.
        t.driver.In([&] { PoolRulesBase::onGameOver.Add(&overs, [&](IPlayer* w) { overs.push_back(w != nullptr); }); });
        if (c.winFirst) {
            ASSERT_TRUE(t.Shot({{kRed, TopRight}}));
        } else {
            // The demon is potted by hand while the shot is under way, and the state is read
            // without stepping any frames, which shows that the loss does not wait for the turn to
            // end.
            t.Fire();
            t.Pot(30, TopLeft);
            EXPECT_EQ(t.rules()->State(), GlobalState::GAMEOVER) << "at once, before the balls rest";
        }
        ASSERT_EQ(overs.size(), 1u);
        EXPECT_EQ(overs[0], c.winFirst);
        // By now the game is over in both cases, so this pot must neither raise another game over
        // nor change the outcome, even with 30 more frames.
        t.Pot(31, TopCenter);
        t.driver.Step(30);
        EXPECT_EQ(overs.size(), 1u) << "a demon after the end does nothing more";
        EXPECT_EQ(t.player()->outcome(), c.winFirst ? MissionPlayer::Outcome::Won : MissionPlayer::Outcome::Lost);
        t.driver.In([&] { PoolRulesBase::onGameOver.Remove(&overs); });
    }
}

TEST(MissionBalls, TheNeutralBallIsCountedApartAndScoresNothing) {
    LevelLayout s;
    s.balls = {{30, BallType::JIANGYOU, -1.0f, 1.5f}, {kRed, BallType::REDCUSTOM, 3.0f, 1.5f}};
    s.cueZ = -1.0f;
    MissionTable t(s);
    GameStatistics* stats = ConstantData::gameStatisticsData();
    ASSERT_NE(stats, nullptr);
    // The statistics are shared data that may already hold counts, so the test compares against
    // the values from before the shot.
    const int neutral = stats->pottedJiangyouBallCount, potted = stats->pottedBalls;
    ASSERT_TRUE(t.Shot({{30, TopLeft}}));
    EXPECT_EQ(stats->pottedJiangyouBallCount, neutral + 1);
    // The neutral ball has a counter of its own and must not be added to the general one as well.
    EXPECT_EQ(stats->pottedBalls, potted);
    EXPECT_EQ(t.player()->Score(), 0);
    EXPECT_EQ(t.player()->Combo(), 0) << "nothing scoring was potted";
    EXPECT_NE(t.rules()->State(), GlobalState::GAMEOVER);
}

}  // namespace
