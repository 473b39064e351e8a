// The table world through the real battle scene: racking, free spots, rest, pockets, the rack,
// the per-step corrections, the adaptive step and the turn cycle.
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/ConstantData.h"
#include "game/rules/PoolRulesBase.h"
#include "game/rules/TableReport.h"
#include "game/table/BallStorageRack.h"
#include "game/table/FixedTimeBalance.h"
#include "game/table/PhysicalCorrections.h"
#include "game/table/PhysicalSupportTools.h"
#include "game/table/PocketTrigger.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"
#include "game/core/TableGeometry.h"
#include "game/table/WhiteBall.h"
#include "tests/support/BattleWorld.h"

using namespace game;
using engine::Vector3;
namespace TG = TableGeometry;

namespace {

// Spacing of ball centres in the rack: one diameter plus a gap of 0.0002, so that neighbours do
// not touch. It has to agree with the spacing used for racking, or SlotOf finds no match.
const float kD = 2.0f * (TG::BallRadius + 0.0001f);

// Which rack slot (1..15) a position is, or 0.
int SlotOf(const Vector3& p) {
    // Height is ignored. Slots lie about a ball's width apart, far more than the tolerance of
    // 0.001, so at most one can match.
    for (int i = 1; i <= 15; ++i) {
        const Vector3 s = Pools::RackPosition(i, TG::BlackSpot(), kD);
        if (std::fabs(s.x - p.x) < 1e-3f && std::fabs(s.z - p.z) < 1e-3f) return i;
    }
    return 0;
}

// One way of calling ResetAllBalls. With pottedOnly just the balls listed in potted are racked
// again, and black8Origin sends the black to its own slot instead of the next free one.
struct RackCase {
    const char* name;
    std::vector<int> potted;  // balls marked potted before re-racking (empty: a full rack)
    bool pottedOnly;
    bool black8Origin;
    std::set<int> expectedSlots;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const RackCase& c, std::ostream* os) { *os << c.name; }

class Racking : public ::testing::TestWithParam<RackCase> {};

TEST_P(Racking, FillsTheTriangleFromTheBack) {
    const RackCase& c = GetParam();
    testsupport::BattleWorld bw;
    Pools* pools = bw.pools();
    for (int id : c.potted) pools->Ball(id)->Potted(0);
    pools->ResetAllBalls(c.pottedOnly, c.black8Origin);
    std::set<int> slots;
    for (int id = 1; id <= 15; ++id) {
        PoolBall* b = pools->Ball(id);
        // Balls that were not racked again still stand in their slots from the opening rack, which
        // may be the very ones being refilled, so they are left out of the duplicate check.
        if (c.pottedOnly && std::find(c.potted.begin(), c.potted.end(), id) == c.potted.end()) continue;
        const int slot = SlotOf(b->position());
        EXPECT_NE(slot, 0) << "ball " << id << " is not on a rack slot";
        EXPECT_TRUE(slots.insert(slot).second) << "two balls on slot " << slot;
        EXPECT_EQ(b->BallState(), PoolBall::State::IDLE);
    }
    EXPECT_EQ(slots, c.expectedSlots);
    // The black's own slot is checked only if this call moved it: in a full rack, or when ball 8
    // was among the potted ones.
    if (c.black8Origin && (!c.pottedOnly || std::count(c.potted.begin(), c.potted.end(), 8))) {
        EXPECT_EQ(SlotOf(pools->Ball(8)->position()), 5) << "the black sits on its spot";
    }
}

std::set<int> AllSlots() {
    std::set<int> s;
    for (int i = 1; i <= 15; ++i) s.insert(i);
    return s;
}

// Three balls fill the last three slots, 13 to 15. If one of them is the black it goes to slot 5,
// the other two take 13 and 14, and 15 stays empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, Racking,
    ::testing::Values(RackCase{"FullRack", {}, false, true, AllSlots()},
                      RackCase{"ThreePottedNoBlack", {2, 9, 12}, true, false, {13, 14, 15}},
                      RackCase{"TwoPottedAndTheBlack", {3, 8, 11}, true, true, {5, 13, 14}},
                      RackCase{"FourteenAndTheBlack", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, true, true,
                               {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Table, FullRackIsARandomTriangleAroundTheBlack) {
    testsupport::BattleWorld bw;
    // The first frame racked: the black in the middle, the 14 others on distinct slots.
    EXPECT_EQ(SlotOf(bw.pools()->Ball(8)->position()), 5);
    std::set<int> slots;
    // The set drops repeats, and a ball off the rack would add a 0, so equality with all 15 slots
    // proves that each ball has a slot of its own.
    for (int id = 1; id <= 15; ++id) slots.insert(SlotOf(bw.pools()->Ball(id)->position()));
    EXPECT_EQ(slots, AllSlots());
}

TEST(Table, FreeSpotSlidesTowardsLowerXPastOccupiedSpots) {
    testsupport::BattleWorld bw;
    bw.ClearTable();
    bw.Place(1, 0.0f, 0.0f);
    Pools* pools = bw.pools();
    // The search step is a little over a radius, so it takes two steps, 2 * radius + 0.02, to
    // clear a ball standing on the requested point.
    const float step = TG::BallRadius + 0.01f;
    Vector3 free(-3.0f, TG::BallRadius, 1.0f);
    // The point is passed by reference and moved on one step after the ball is placed, so a caller
    // can line up several balls with the same variable.
    pools->PutBallToThePoint(pools->Ball(2), free);
    EXPECT_NEAR(pools->Ball(2)->position().x, -3.0f, 1e-5f) << "a free spot is taken exactly";
    EXPECT_NEAR(free.x, -3.0f - step, 1e-5f) << "the running point moves on for the next ball";

    Vector3 busy(0.0f, TG::BallRadius, 0.0f);
    pools->PutBallToThePoint(pools->Ball(3), busy);
    const float x = pools->Ball(3)->position().x;
    // Ball 1 occupies the origin, so the new ball has to end at least a full diameter to its left;
    // the 0.0001 only absorbs rounding.
    EXPECT_LT(x, -TG::BallRadius * 2 + 1e-4f);
    const float steps = -x / step;
    EXPECT_NEAR(steps, std::round(steps), 1e-3f) << "moved by whole steps of radius + 0.01";
}

TEST(Table, RestNeedsBothSpeedsBelowTheThreshold) {
    testsupport::BattleWorld bw;
    bw.ClearTable();
    PoolBall* cue = bw.pools()->CueBall();
    engine::Rigidbody* body = cue->body();
    bw.hw().Step();
    EXPECT_EQ(cue->BallState(), PoolBall::State::IDLE);
    // Slow roll without spin about the vertical: still rolling, the turn would not end.
    body->SetUseGravity(false);
    // Written as a root because the square is what matters: a squared speed of 0.0011, about 0.033
    // units per second, must still count as rolling.
    body->SetVelocity({std::sqrt(0.0011f), 0, 0});
    // Update is called directly, with no physics step in between that could change the speeds just
    // set.
    cue->Update();
    EXPECT_EQ(cue->BallState(), PoolBall::State::ROLL);
    body->SetVelocity({0, 0, 0});
    // Now the ball stands still and only spins. Spin alone must also keep it rolling, since either
    // speed over the threshold is enough.
    body->SetAngularVelocity({0, 0, std::sqrt(0.0011f)});
    cue->Update();
    EXPECT_EQ(cue->BallState(), PoolBall::State::ROLL);
    body->SetAngularVelocity({0, 0, 0});
    cue->Update();
    EXPECT_EQ(cue->BallState(), PoolBall::State::IDLE);
}

TEST(Corrections, DragStopsCleanlyAndSideSpinDecaysWithoutChangingSign) {
    testsupport::BattleWorld bw;
    bw.ClearTable();
    PoolBall* ball = bw.pools()->Ball(1);
    bw.Place(1, 0, 0);
    engine::Rigidbody* body = ball->body();
    body->SetUseGravity(false);
    PhysicalDrag drag;
    // The entries are keyed by name; the body is handed over in the same table as the numbers.
    drag.Init({{kBodyEntry, body}, {"VelocityDrag", 0.5f}, {"AngularVelocityDrag", 10.0f}});

    struct Case {
        float step, speed, spinY, angularDrag;
        float speedAfter, spinAfter;
    };
    // Speed drops by VelocityDrag * step: 1 - 0.5 * 0.002 = 0.999, while 0.002 is less than the
    // 0.0025 due at step 0.005 and becomes 0. Spin drops by 10 * f * step: at 20, f is 2 and 0.04
    // comes off, leaving 19.96. At -5 a factor of 0.5 would take only 0.01, but the full 0.02
    // comes off, so f does not fall below 1. A spin of 0.01 would overshoot and ends at 0.
    const Case cases[] = {
        {0.005f, 0.002f, 0.0f, 10.0f, 0.0f, 0.0f},          // stops dead instead of reversing
        {0.002f, 1.0f, 20.0f, 10.0f, 0.999f, 19.96f},       // fast spin: f = 0.1 * |w| = 2
        {0.002f, 0.0f, -5.0f, 10.0f, 0.0f, -4.98f},         // slow spin: constant rate, sign kept
        {0.002f, 0.0f, 0.01f, 10.0f, 0.0f, 0.0f},           // never changes sign
    };
    for (const Case& c : cases) {
        // The correction reads the step length and the angular drag from shared settings, so both
        // are set anew for each case before FixedCall runs once.
        engine::Time::SetFixedDeltaTime(c.step);
        ConstantData::SetAngularDrag(c.angularDrag);
        body->SetVelocity({c.speed, 0, 0});
        body->SetAngularVelocity({0, c.spinY, 0});
        drag.FixedCall();
        EXPECT_NEAR(body->velocity().x, c.speedAfter, 1e-5f);
        EXPECT_NEAR(body->angularVelocity().y, c.spinAfter, 1e-4f);
    }
    body->SetIsKinematic(true);
    body->SetVelocity({1, 0, 0});
    drag.FixedCall();
    EXPECT_TRUE(body->isKinematic());
}

TEST(Corrections, SpeedCapRollingSpinAndTheTableBuilder) {
    testsupport::BattleWorld bw;
    bw.ClearTable();
    bw.Place(1, 0, 0);
    engine::Rigidbody* body = bw.pools()->Ball(1)->body();
    body->SetUseGravity(false);
    MaxSpeedLimit cap;
    cap.Init({{kBodyEntry, body}, {"MaxSpeed", 2.0f}});
    // The speed here is 5, from sides 3 and 4, so the cap has to scale the velocity down to length
    // 2.
    body->SetVelocity({3, 0, 4});
    cap.FixedCall();
    EXPECT_NEAR(engine::Magnitude(body->velocity()), 2.0f, 1e-5f);

    AngularVelocityCorrection roll;
    roll.Init({{kBodyEntry, body}, {"Radius", 0.5f}});
    // Rolling without slipping ties the spin to the velocity: x is vz / radius = 2 / 0.5 = 4, and
    // z is -vx / radius = -1 / 0.5 = -2.
    body->SetVelocity({1, 0, 2});
    body->SetAngularVelocity({0, 0, 0});
    roll.FixedCall();
    const Vector3 w = body->angularVelocity();
    EXPECT_NEAR(w.x, 4.0f, 1e-4f);
    EXPECT_NEAR(w.z, -2.0f, 1e-4f);

    // The list is read as alternating names and values. Three items leave a name without a value,
    // and in the next call a number stands where a name belongs; both give an empty result.
    EXPECT_FALSE(PhysicalSupportTools::Table({std::string("a"), 1.0f, std::string("b")}).has_value());
    EXPECT_FALSE(PhysicalSupportTools::Table({1, 2.0f}).has_value());
    auto t = PhysicalSupportTools::Table({std::string("MaxSpeed"), 3.0f});
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(TableFloat(*t, "MaxSpeed").value_or(0), 3.0f);
}

TEST(FixedTimeBalance, StepFollowsTheNumberOfMovingObjectBalls) {
    // The pairs sit on both sides of each limit: the step grows from 3 to 4 moving balls and again
    // from 6 to 7.
    const std::pair<int, float> cases[] = {{0, 0.002f}, {3, 0.002f}, {4, 0.003f}, {6, 0.003f}, {7, 0.005f}, {15, 0.005f}};
    for (auto [n, step] : cases) EXPECT_EQ(FixedTimeBalance::StepFor(n), step) << n << " moving balls";

    testsupport::BattleWorld bw;
    bw.ClearTable();
    bw.Place(1, 0, 0);
    bw.hw().RunSeconds(3.0f);  // everything asleep
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.002f);
    // A body that has gone to sleep is woken before it gets its speed, so that it counts as moving
    // in the frames that follow.
    bw.pools()->CueBall()->body()->WakeUp();
    bw.pools()->CueBall()->body()->SetVelocity({1, 0, 0});
    bw.hw().Step(2);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.002f) << "the cue ball alone is not counted";
}

TEST(TurnCycle, AShotEndsATenthOfASecondAfterTheLastBallStops) {
    testsupport::BattleWorld bw;
    bw.ClearTable();
    PoolRulesBase* rules = bw.rules();
    EXPECT_EQ(rules->turn(), 1);
    EXPECT_TRUE(rules->firstRound());
    std::vector<int> turns;
    // The address of the local vector serves as a unique key for removing the handler later; the
    // handler must go before the vector does.
    const void* key = &turns;
    PoolRulesBase::onNewTurn.Add(key, [&](int t) { turns.push_back(t); });
    WhiteBall* cue = bw.pools()->CueBall();
    // The strike point is one radius behind the centre, on the side facing away from the shot
    // direction, so the cue ball is hit full in the middle.
    cue->fireBall(0.2f, {1, 0, 0}, cue->position() - Vector3(TG::BallRadius, 0, 0));
    // The state changes within the call itself, before any frame has run.
    EXPECT_EQ(rules->State(), GlobalState::ROLLING);
    float stoppedAt = -1, judgedAt = -1;
    bw.hw().RunUntil([&] {
        // NONE is the pause between the last ball stopping and the verdict. Only its first frame
        // is noted, so the difference below measures the whole pause.
        if (stoppedAt < 0 && rules->State() == GlobalState::NONE) stoppedAt = engine::Time::time();
        if (!turns.empty()) judgedAt = engine::Time::time();
        return !turns.empty();
    }, 60 * 30);
    PoolRulesBase::onNewTurn.Remove(key);
    ASSERT_EQ(turns, std::vector<int>{2});
    // Both times are sampled once per frame, so each can be late by a fraction of a frame; one and
    // a half frames of tolerance cover that.
    EXPECT_NEAR(judgedAt - stoppedAt, 0.1f, 1.5f / 60.0f);
    EXPECT_EQ(rules->State(), GlobalState::IDLE);
    EXPECT_FALSE(rules->firstRound());
}

TEST(Pockets, PottedBallsAreReportedQueuedAndReleasedOneSecondApart) {
    testsupport::BattleWorld bw;
    bw.ClearTable();
    // Two balls rolled slowly straight into the top-right corner pocket, one behind the other.
    const Vector3 dir = engine::Normalized(Vector3(1, 0, 1));
    // Equal offsets from both rails put the balls on the diagonal into the corner, ball 2 about
    // one unit behind ball 1, so they arrive one after the other.
    bw.Place(1, TG::HalfLength - 0.7f, TG::HalfWidth - 0.7f);
    bw.Place(2, TG::HalfLength - 1.4f, TG::HalfWidth - 1.4f);
    std::vector<std::pair<int, int>> pots;
    const void* key = &pots;
    TableReport::onReport.Add(key, [&](const TableReport& r) {
        // Other kinds of report arrive on the same event and are ignored here.
        if (r.type == TableReport::Type::PotBall) pots.push_back({r.ball->GetBallID(), r.pocket});
    });
    bw.pools()->Ball(1)->body()->SetVelocity(dir * 2.5f);
    bw.pools()->Ball(2)->body()->SetVelocity(dir * 2.5f);
    // Ball 2 has about two units to go at speed 2.5, less than a second, so two seconds are enough
    // for both pots.
    bw.hw().RunSeconds(2.0f);
    TableReport::onReport.Remove(key);
    ASSERT_EQ(pots.size(), 2u);
    // The order matters as much as the pocket: the leading ball must be reported first.
    EXPECT_EQ(pots[0], std::make_pair(1, static_cast<int>(TopRight)));
    EXPECT_EQ(pots[1], std::make_pair(2, static_cast<int>(TopRight)));
    for (int id : {1, 2}) EXPECT_EQ(bw.pools()->Ball(id)->BallState(), PoolBall::State::POTTED);

    BallStorageRack* rack = bw.pools()->StorageRack();
    ASSERT_NE(rack, nullptr);
    // Released one per second: after the second release the queue is empty.
    bw.hw().RunUntil([&] { return rack->queued() == 0; }, 60 * 4);
    EXPECT_EQ(rack->queued(), 0u);
    // An empty queue only means that the last ball was let go; it still needs time to roll down
    // and settle.
    bw.hw().RunSeconds(4.0f);
    // Both came to rest in the rack, off the table.
    for (int id : {1, 2}) {
        const Vector3 p = bw.pools()->Ball(id)->position();
        EXPECT_GT(std::fabs(p.x), TG::HalfLength) << "ball " << id << " lies in the rack beside the table";
        EXPECT_LT(engine::Magnitude(bw.pools()->Ball(id)->body()->velocity()), 0.05f);
    }
}

// A ball put back on the table while it waits in the rack's queue (the cue ball after a scratch,
// a re-rack, a mission reset) stays where it was put; the balls behind it still roll down.
TEST(Pockets, TheRackSkipsAQueuedBallThatIsBackOnTheTable) {
    testsupport::BattleWorld bw;
    bw.ClearTable();
    BallStorageRack* rack = bw.pools()->StorageRack();
    ASSERT_NE(rack, nullptr);
    for (int id : {0, 3, 5}) {
        // Id 0 stands for the cue ball here and in Place.
        PoolBall* b = id == 0 ? bw.pools()->CueBall() : bw.pools()->Ball(id);
        bw.Place(id, 0.0f, 0.0f);
        b->Potted(TopLeft);
        rack->Add(b);
    }
    ASSERT_EQ(rack->queued(), 3u);
    const struct {
        int id;
        float x, z;
    } back[] = {{0, -2.0f, 0.5f}, {3, 1.0f, -1.0f}};
    // Only balls 0 and 3 return to the table. Ball 5, the last in the queue, stays potted and
    // shows that skipped entries do not block those behind them.
    for (const auto& p : back) bw.Place(p.id, p.x, p.z);
    // With one release per second, four seconds are enough for all three entries, skipped or not.
    bw.hw().RunSeconds(4.0f);
    EXPECT_EQ(rack->queued(), 0u);
    for (const auto& p : back) {
        const Vector3 at = bw.pools()->Ball(p.id)->position();
        EXPECT_NEAR(at.x, p.x, 1e-3f) << "ball " << p.id << " stays on the table";
        EXPECT_NEAR(at.z, p.z, 1e-3f) << "ball " << p.id;
        // Being placed has to end the potted state as well, or the ball would lie on the table and
        // still count as out of play.
        EXPECT_NE(bw.pools()->Ball(p.id)->BallState(), PoolBall::State::POTTED);
    }
    EXPECT_GT(std::fabs(bw.pools()->Ball(5)->position().x), TG::HalfLength) << "ball 5 rolled into the rack";
}

TEST(AimAssist, TheAimedBallLeavesAlongThePredictedLine) {
    testsupport::BattleWorld bw;
    bw.ClearTable();
    bw.Place(0, -1.0f, 0.0f);
    bw.Place(5, 0.0f, 0.0f);
    WhiteBall* cue = bw.pools()->CueBall();
    PoolBall* target = bw.pools()->Ball(5);
    const Vector3 predicted(2.0f, TG::BallRadius, 1.0f);
    cue->setTarget(target, predicted);
    // The cue ball is sent off at a slope of 0.1 while the predicted line rises at 0.5, so the
    // result cannot come from the shot direction alone.
    cue->fireBall(0.4f, engine::Normalized(Vector3(1, 0, 0.1f)), cue->position() - Vector3(TG::BallRadius, 0, 0));
    // Stops at the first sign of movement of the target, before cushions or drag can bend its
    // path.
    bw.hw().RunUntil([&] { return engine::Magnitude(target->body()->velocity()) > 0.1f; }, 120);
    bw.hw().Step();
    const Vector3 v = target->body()->velocity();
    const Vector3 want = engine::Normalized(predicted - target->position());
    // A dot product of 0.999 allows about two and a half degrees between the real and the
    // predicted direction; height is dropped from both.
    EXPECT_GT(glm::dot(engine::Normalized(Vector3(v.x, 0, v.z)), Vector3(want.x, 0, want.z)), 0.999f);
    EXPECT_EQ(cue->targetBall(), nullptr) << "the target is forgotten after the first contact";
}

}  // namespace

namespace {

TEST(CueBallShot, ShotsThatCannotBeStruckAreRefusedAndTheTurnWaits) {
    testsupport::BattleWorld bw;
    bw.ClearTable();
    WhiteBall* cue = bw.pools()->CueBall();
    PoolRulesBase* rules = bw.rules();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        Vector3 dir;
        bool potted;
    };
    // Both cases run in the same world, so the order counts: the cue ball is potted in the second
    // and is not put back afterwards.
    const Case cases[] = {{"a direction that is not a number", {nan, 0, 0}, false},
                          {"a cue ball that is not on the table", {1, 0, 0}, true}};
    for (const Case& c : cases) {
        if (c.potted) cue->Potted(TopLeft);
        cue->fireBall(0.5f, c.dir, cue->position() - Vector3(TG::BallRadius, 0, 0));
        // A refused shot must not start a turn: had the state moved to rolling, the game would be
        // waiting for balls that never move.
        EXPECT_EQ(rules->State(), GlobalState::IDLE) << c.what;
        bw.hw().Step(5);
        // A direction that is not a number would spread through the velocity into the position
        // during these frames, which is why it is checked after stepping.
        EXPECT_TRUE(std::isfinite(cue->position().x)) << c.what;
        EXPECT_LT(engine::Magnitude(cue->body()->velocity()), 1e-3f) << c.what;
    }
}

}  // namespace

namespace {
// Whether a hit belongs to the potted-ball tray.
bool OnTray(const engine::RaycastHit& h) {
    // The collider that was hit may sit on a child of the rack's object, so the search climbs
    // through the parents up to the root.
    for (engine::Transform* t = h.transform; t; t = t->parent())
        if (t->gameObject()->GetComponent<BallStorageRack>()) return true;
    return false;
}
}  // namespace

// The tray stands beyond the right rail, where casts that pass the rail arrive: the computer's
// casts (every layer but "Ignore Raycast" and the cloth) never see it, while balls still land in it.
TEST(Tray, CastsAcrossTheTableNeverSeeTheTray) {
    testsupport::BattleWorld bw;
    BallStorageRack* rack = bw.pools()->StorageRack();
    ASSERT_NE(rack, nullptr);
    const int cloth = engine::LayerMask::GetMask({"Table"});
    // Masks hold one bit per layer; clearing the cloth's bit leaves the other default layers
    // switched on.
    const int computer = engine::Physics::DefaultRaycastLayers & ~cloth;
    int crossings = 0;
    // Rays from every pocket and from the table's middle towards points along the tray.
    std::vector<Vector3> from = {Vector3(0, TG::BallRadius, 0)};
    for (PocketTrigger* p : bw.pools()->PocketTriggers()) from.push_back(p->GetRealPosition());
    for (const Vector3& o : from)
        for (float along : {-1.5f, 0.0f, 1.5f}) {
            // The points are given in the tray's own coordinates and turned into world space, so
            // the test still aims at the tray if it is moved.
            const Vector3 target = rack->transform()->TransformPoint(Vector3(0, 0.1f, along));
            Vector3 d = target - o;
            // Flattening the direction keeps each ray level at the height of its starting point.
            d.y = 0;
            d = engine::Normalized(d);
            bool reaches = false;
            // This first cast leaves out only the cloth and so includes the "Ignore Raycast"
            // layer. It tells whether the ray meets the tray at all, which the narrower cast below
            // must not report.
            for (const auto& h : engine::Physics::RaycastAll(o, d, engine::Physics::Infinity, ~cloth)) reaches |= OnTray(h);
            crossings += reaches;
            for (const auto& h : engine::Physics::RaycastAll(o, d, engine::Physics::Infinity, computer))
                EXPECT_FALSE(OnTray(h)) << h.gameObject()->name();
        }
    // Without this count the test would also pass if every ray missed the tray, and the
    // expectation inside the loop would prove nothing.
    EXPECT_GT(crossings, 3) << "the rays are meant to reach the tray";
}
