// The computer's decision steps on fixed layouts of the real table.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "game/ai/AIDecider.h"
#include "game/table/PocketTrigger.h"
#include "game/table/WhiteBall.h"
#include "tests/game/rules/EightBallTable.h"

using engine::Vector3;
using game::AIDecider;
using game::AIPlayer;
using game::PocketTrigger;
using game::PoolBall;
using testsupport::EightBallTable;

namespace {

// Puts a few balls on a table and checks which shot AIDecider picks for them. The tests share one
// fixture that builds a new table for each test and resets the static AIPlayer settings around it.
// Typically a test lays out the balls, places the cue ball and then asks the decider. The earlier
// tests call its static steps directly with hand-made candidate lists, while the later ones set
// the turn, the state and the settings and run a whole Decide().
constexpr float R = game::TableGeometry::BallRadius;

// Looks the pocket up by its own index, so callers don't rely on the order of PocketTriggers(); an
// index that matches none gives null.
PocketTrigger* Pocket(EightBallTable& t, int index) {
    for (PocketTrigger* p : t.pools()->PocketTriggers())
        if (p->PocketIndex() == index) return p;
    return nullptr;
}

// The spot on x = 2 (z in 0..2) whose cut from `cue` into `pocket` is `degrees`.
float ZForCut(PocketTrigger* pocket, const Vector3& cue, float degrees) {
    // Bisection that relies on the cut growing with z: too small an angle raises lo, otherwise hi
    // comes down. Forty halvings shrink the 2.2 bracket beyond float precision. An angle the
    // bracket can't reach ends silently at one of its ends.
    float lo = 0, hi = 2.2f;
    for (int i = 0; i < 40; ++i) {
        const float mid = 0.5f * (lo + hi);
        const Vector3 b(2.0f, R, mid);
        // Zero means a dead straight pot. The pocket's best point depends on where the ball is, so
        // it is asked again for each trial spot.
        const float a = engine::Angle(b - cue, pocket->GetBestPoint(b) - b);
        (a < degrees ? lo : hi) = mid;
    }
    return 0.5f * (lo + hi);
}

// The AIPlayer settings are static and outlive the table, so they are reset both before and after;
// otherwise a changed degreeOffset or rebound flag would leak into the next test.
struct DeciderTable : ::testing::Test {
    void SetUp() override {
        AIPlayer::ResetSettings();
        t = std::make_unique<EightBallTable>(game::GameType::Standard, 3);
    }
    void TearDown() override { AIPlayer::ResetSettings(); }
    Vector3 cue{-1.0f, R, 0.0f};
    // Ball 1 straight in line with the top-left pocket from the cue ball.
    void PlaceStraightBall(float distance = 2.0f) {
        const Vector3 aim = Pocket(*t, game::TopLeft)->GetBestPoint(cue);
        Vector3 d = aim - cue;
        // Flattened before normalising, so the ball stays at the cue ball's height and `distance`
        // is measured along the cloth.
        d.y = 0;
        straight = cue + engine::Normalized(d) * distance;
    }
    std::unique_ptr<EightBallTable> t;
    // Filled in by PlaceStraightBall(), which a test must call before reading it.
    Vector3 straight{0.0f};
};

TEST_F(DeciderTable, WeightsFavourStraighterShotsAndStopAtSeventyDegrees) {
    PlaceStraightBall();
    PocketTrigger* tl = Pocket(*t, game::TopLeft);
    PocketTrigger* br = Pocket(*t, game::BottomRight);
    struct Case {
        float cut;
        double expectedStraightShare;  // of the chosen pots
    };
    // A share of 0.75 means the straight pot is drawn three times as often as the 60 degree one;
    // at 70.5 degrees ball 9 must drop out. Over 3000 draws the standard deviation at 0.75 is
    // about 0.008, so the 0.03 tolerance leaves ample room for chance.
    for (const Case c : {Case{60.0f, 0.75}, Case{70.5f, 1.0}}) {
        const float z = ZForCut(br, cue, c.cut);
        t->Layout({{1, straight.x, straight.z}, {9, 2.0f, z}});
        t->pools()->CueBall()->ResetState(cue, t->pools()->CueBall()->transform()->rotation());
        t->hw.Step();
        PoolBall* a = t->pools()->Ball(1);
        PoolBall* b = t->pools()->Ball(9);
        // Each ball is offered a single pocket, so picking a ball is the same as picking a cut.
        const AIDecider::BallPockets candidates = {{a, {tl}}, {b, {br}}};
        int straightCount = 0, total = 0;
        for (int i = 0; i < 3000; ++i) {
            PoolBall* ball = nullptr;
            PocketTrigger* pocket = nullptr;
            const Vector3 hit = AIDecider::ConsiderHitPoint(candidates, cue, ball, pocket);
            ASSERT_NE(ball, nullptr) << "cut " << c.cut;
            EXPECT_LT(engine::Magnitude(hit - AIDecider::GhostPoint(ball, pocket)), 1e-5f);
            straightCount += ball == a;
            ++total;
        }
        EXPECT_NEAR(static_cast<double>(straightCount) / total, c.expectedStraightShare, 0.03) << "cut " << c.cut;
    }
}

TEST_F(DeciderTable, PocketsWhoseGhostSpotIsBlockedAreNotConsidered) {
    PlaceStraightBall(2.5f);
    PocketTrigger* tl = Pocket(*t, game::TopLeft);
    // Halfway along the 2.5 unit shot, so the blocker is 1.25 from both balls and squarely on the
    // line.
    const Vector3 mid = 0.5f * (cue + straight);
    for (bool blocked : {false, true}) {
        std::vector<EightBallTable::Spot> spots = {{1, straight.x, straight.z}};
        if (blocked) spots.push_back({2, mid.x, mid.z});
        t->Layout(spots);
        t->pools()->CueBall()->ResetState(cue, t->pools()->CueBall()->transform()->rotation());
        t->hw.Step();
        const auto best = AIDecider::FilterTheBestPocketForEachBallWithCueBall({{t->pools()->Ball(1), {tl}}}, cue);
        // A ball that loses its only pocket keeps its entry, paired with null, so the size is 1 in
        // both cases.
        ASSERT_EQ(best.size(), 1u);
        EXPECT_EQ(best[0].second, blocked ? nullptr : tl);
    }
}

TEST_F(DeciderTable, BallInHandGoesBehindTheBallOnThePocketLine) {
    const Vector3 ball(0.0f, R, 0.0f);
    PocketTrigger* tc = Pocket(*t, game::TopCenter);
    struct Case {
        float blockerAt;  // centre distance behind the ball, radii; 0 = none
        float expected;   // cue ball's distance from the ball, radii; 0 = ball not used
    };
    // In radii, two balls touch at a centre distance of 2. With no blocker the cue ball goes 5
    // behind. A blocker at 7 would just touch it there, so it moves in to 3. With one at 4.5 even
    // 3 leaves a gap of only 1.5, so the ball is given up.
    for (const Case c : {Case{0, 5}, Case{7, 3}, Case{4.5f, 0}}) {
        std::vector<EightBallTable::Spot> spots = {{1, ball.x, ball.z}};
        if (c.blockerAt > 0) spots.push_back({2, 0.0f, -c.blockerAt * R});
        t->Layout(spots);
        Vector3 cuePos;
        PoolBall* b = nullptr;
        PocketTrigger* p = nullptr;
        const Vector3 hit = AIDecider::ConsiderHitPointWithDrag({{t->pools()->Ball(1), {tc}}}, cuePos, b, p);
        // Giving up shows as a null pocket and a zero hit point.
        if (c.expected == 0) {
            EXPECT_EQ(p, nullptr) << c.blockerAt;
            EXPECT_EQ(engine::Magnitude(hit), 0.0f);
            continue;
        }
        ASSERT_EQ(p, tc) << c.blockerAt;
        EXPECT_NEAR(engine::Magnitude(cuePos - ball) / R, c.expected, 0.05f) << c.blockerAt;
        EXPECT_LT(cuePos.z, ball.z);  // behind the ball, away from the top pocket
        EXPECT_NEAR(cuePos.x, ball.x, 0.02f);
    }
}

TEST_F(DeciderTable, FallbackWithoutReboundsHitsAReachableBallAtFullStrength) {
    AIPlayer::canReboundHit = false;
    AIPlayer::canReboundPocket = false;
    AIPlayer::degreeOffset = 0;
    // Ball 9 boxed in by solids: no pocket, and with the cue side open only its edge points are reachable.
    const float d = 2.02f * R;
    for (bool cueSideOpen : {true, false}) {
        std::vector<EightBallTable::Spot> spots = {{9, 1, 0}, {1, 1 + d, 0}, {2, 1, d}, {3, 1, -d}};
        if (!cueSideOpen) spots.push_back({4, 1 - d, 0});
        t->Layout(spots);
        t->rules()->SetTurn(2);
        t->rules()->SetState(game::GlobalState::IDLE);
        const auto pockets = t->pools()->PocketTriggers();
        for (int i = 0; i < 100; ++i) {
            AIDecider decider(nullptr);
            const game::DecidedMessage m = decider.Decide({{t->pools()->Ball(9)}});
            ASSERT_EQ(m.targetBall, t->pools()->Ball(9));
            EXPECT_FALSE(m.potAttempt);
            EXPECT_EQ(m.powerScale, 1.0f);
            EXPECT_NE(m.targetPocket, pockets.back());
            // With the last side closed no ball counts as shootable, and the aim falls back to the
            // centre of ball 9.
            EXPECT_EQ(m.shootableBalls.empty(), !cueSideOpen);
            if (!cueSideOpen) {
                EXPECT_LT(engine::Magnitude(m.hitPoint - Vector3(1, R, 0)), 1e-5f);
            }
        }
    }
}

// Without a pot the decider tries, in order, a kick off a cushion into a ball lined up with its
// pocket, a bank towards a middle pocket, then a plain hit at a reachable ball.
TEST_F(DeciderTable, FallbacksTryAKickThenABankThenAPlainHit) {
    AIPlayer::degreeOffset = 0;
    t->rules()->SetTurn(2);
    // Sets both flags and the idle state afresh and uses a new decider, so successive calls differ
    // only in what the test changed.
    auto decide = [&](bool kick, bool bank) {
        AIPlayer::canReboundHit = kick;
        AIPlayer::canReboundPocket = bank;
        t->rules()->SetState(game::GlobalState::IDLE);
        AIDecider decider(nullptr);
        return decider.Decide({{t->pools()->Ball(9)}});
    };
    auto placeCue = [&](const Vector3& at) {
        t->pools()->CueBall()->ResetState(at, t->pools()->CueBall()->transform()->rotation());
        t->hw.Step();
    };

    // Bank: ball 9 below the top cushion near the top middle pocket, the cue ball straight below it,
    // every cut into a pocket wider than 70 degrees.
    t->Layout({{9, 1.5f, 2.2f}});
    placeCue({1.5f, R, -1.0f});
    const game::DecidedMessage bank = decide(false, true);
    EXPECT_FALSE(bank.potAttempt);
    ASSERT_EQ(bank.targetBall, t->pools()->Ball(9));
    // The aim lies beyond the ball, which is at z = 2.2.
    EXPECT_GT(bank.hitPoint.z, 2.4f) << "aimed at the top cushion";
    EXPECT_GT(bank.hitPoint.x, 0.27f);
    EXPECT_EQ(bank.powerScale, 1.0f);
    const game::DecidedMessage plain = decide(false, false);
    ASSERT_EQ(plain.targetBall, t->pools()->Ball(9));
    EXPECT_LT(engine::Magnitude(plain.hitPoint - t->pools()->Ball(9)->position()), 1e-5f) << "its centre is in view";

    // Kick: ball 9 near the top right pocket; the ray from the pocket through it meets the bottom
    // cushion, and the cue ball waits on that ray's reflection. A blocker spoils the direct pot.
    const Vector3 ball(4.4f, R, 1.5f);
    t->Layout({{9, ball.x, ball.z}});
    PocketTrigger* pocket = Pocket(*t, game::TopRight);
    // The kick is built backwards: from the pocket through the ball to the cushion, then 3 units
    // along the reflection. Played from there at the cushion point, the cue ball retraces the path
    // towards ball and pocket.
    const Vector3 dir = engine::Normalized(ball - pocket->GetRealPosition());
    engine::RaycastHit cushion;
    bool found = false;
    // Skips hits that aren't borders, such as ball 9 itself, and keeps the first border returned.
    for (const engine::RaycastHit& h : engine::Physics::RaycastAll(pocket->GetRealPosition(), dir))
        if (!found && AIDecider::BorderOf(h.gameObject()->name()) != AIDecider::TableBorder::None) cushion = h, found = true;
    ASSERT_TRUE(found);
    // Flattened so that the reflection turns only in the plane of the table.
    const Vector3 n = engine::Normalized(Vector3(cushion.normal.x, 0, cushion.normal.z));
    const Vector3 cuePos = cushion.point + glm::reflect(dir, n) * 3.0f;
    const Vector3 ghost = AIDecider::GhostPoint(t->pools()->Ball(9), pocket);
    const Vector3 blocker = 0.5f * (cuePos + ghost);
    t->Layout({{9, ball.x, ball.z}, {1, blocker.x, blocker.z}});
    placeCue({cuePos.x, R, cuePos.z});
    // Both rebounds are allowed, so this also shows the kick being preferred to the bank. A kick
    // names no target ball; its aim is the cushion point.
    const game::DecidedMessage kicked = decide(true, true);
    EXPECT_FALSE(kicked.potAttempt);
    EXPECT_EQ(kicked.targetBall, nullptr);
    EXPECT_LT(engine::Magnitude(kicked.hitPoint - cushion.point), 1e-4f);
    EXPECT_EQ(kicked.powerScale, 1.0f);
    const game::DecidedMessage noKick = decide(false, true);
    EXPECT_EQ(noKick.targetBall, t->pools()->Ball(9)) << "a corner ball has no bank: the plain hit";
    EXPECT_GT(engine::Magnitude(noKick.hitPoint - cushion.point), 0.5f);
}

TEST_F(DeciderTable, AimErrorStaysWithinTheBound) {
    PlaceStraightBall();
    t->Layout({{1, straight.x, straight.z}});
    t->pools()->CueBall()->ResetState(cue, t->pools()->CueBall()->transform()->rotation());
    t->rules()->SetTurn(2);
    t->rules()->SetState(game::GlobalState::IDLE);
    t->hw.Step();
    AIPlayer::degreeOffset = 0;
    AIDecider exact(nullptr);
    // The shot without error, the reference for the samples below.
    const game::DecidedMessage m0 = exact.Decide({{t->pools()->Ball(1)}});
    ASSERT_TRUE(m0.potAttempt);
    AIPlayer::degreeOffset = 0.02f;
    float maxDx = 0, maxDz = 0;
    for (int i = 0; i < 200; ++i) {
        AIDecider d(nullptr);
        const game::DecidedMessage m = d.Decide({{t->pools()->Ball(1)}});
        maxDx = std::max(maxDx, std::fabs(m.hitPoint.x - m0.hitPoint.x));
        maxDz = std::max(maxDz, std::fabs(m.hitPoint.z - m0.hitPoint.z));
        EXPECT_EQ(m.hitPoint.y, m0.hitPoint.y);
    }
    // The error is a distance in world units, bounded on x and z separately, so the aim may be off
    // by up to about 0.028 diagonally. The lower limits of 0.01 make sure that an error is really
    // applied on both axes.
    EXPECT_LE(maxDx, 0.02f + 1e-6f);
    EXPECT_LE(maxDz, 0.02f + 1e-6f);
    EXPECT_GT(maxDx, 0.01f);
    EXPECT_GT(maxDz, 0.01f);
}

}  // namespace
