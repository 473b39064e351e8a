// How the balls behave, through the shot simulator (the real scene, cue and rules). The figures
// come from the table's scale: radius 0.12, full power 20.7 units/s, cloth friction 0.2.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/sim/BattleDriver.h"
#include "game/sim/ShotSimulator.h"
#include "game/table/FixedTimeBalance.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"
#include "tests/support/HeadlessWorld.h"

using engine::Json;
using game::ShotSetup;

namespace {

Json RunSim(const std::string& layout, const std::string& shot, float trace = 0.0f) {
    ShotSetup s;
    auto err = game::ParseShotSetup(layout, shot, s);
    EXPECT_FALSE(err.has_value()) << *err;
    s.traceDt = trace;
    return game::RunShot(s);
}

const Json* Ball(const Json& out, int id) {
    for (const Json& b : out["balls"])
        if (b["id"] == id) return &b;
    return nullptr;
}

double FirstEventTime(const Json& out, const char* type) {
    for (const Json& e : out["events"])
        if (e["type"] == type) return e["t"].get<double>();
    return -1;
}

// Velocity (vx, vz) of a ball in the first trace sample at or after time t.
std::pair<double, double> VelocityAt(const Json& out, int id, double t) {
    for (const Json& row : out["trace"])
        if (row["t"].get<double>() >= t)
            for (const Json& b : row["balls"])
                if (b["id"] == id) return {b["vx"].get<double>(), b["vz"].get<double>()};
    return {0, 0};
}

// Velocity of a ball in the last trace sample before time t.
std::pair<double, double> VelocityBefore(const Json& out, int id, double t) {
    std::pair<double, double> v{0, 0};
    for (const Json& row : out["trace"]) {
        if (row["t"].get<double>() >= t) break;
        for (const Json& b : row["balls"])
            if (b["id"] == id) v = {b["vx"].get<double>(), b["vz"].get<double>()};
    }
    return v;
}

// The cue ball alone at (x, z) and a shot at (x, z), world units, as the simulator's JSON (radii).
std::string CueBallAlone(double x, double z) {
    return R"({"balls":[{"id":0,"x":)" + std::to_string(x / 0.12) + R"(,"z":)" + std::to_string(z / 0.12) + "}]}";
}
std::string ShotAt(double x, double z, double power) {
    return R"({"aim_at":[)" + std::to_string(x / 0.12) + "," + std::to_string(z / 0.12) + R"(],"power":)" +
           std::to_string(power) + "}";
}

double Degrees(std::pair<double, double> v) { return std::atan2(v.second, v.first) * 180.0 / M_PI; }

class BallFeel : public ::testing::Test {
protected:
    testsupport::TempDataDir data;
};

TEST_F(BallFeel, AFullStunStopsTheCueBallAndTheShotReportsItsEvents) {
    const Json stun = RunSim(R"({"balls":[{"id":0,"x":-12,"z":0},{"id":1,"x":-6,"z":0}]})", R"({"aim_at":[-6,0],"power":1})",
                             0.005f);
    ASSERT_FALSE(stun["timeout"].get<bool>());
    const double t0 = FirstEventTime(stun, "WhiteBallHitBall");
    ASSERT_GE(t0, 0.0);
    auto before = VelocityBefore(stun, 0, t0);
    auto after = VelocityAt(stun, 0, t0 + 0.05);
    const double ratio = std::hypot(after.first, after.second) / std::hypot(before.first, before.second);
    EXPECT_LT(ratio, 0.08) << "a sliding centre hit leaves the cue ball nearly dead (elastic theory: 0.025)";
    auto object = VelocityAt(stun, 1, t0 + 0.05);
    EXPECT_GT(object.first, 0.85 * before.first) << "the object ball takes nearly all the speed";
    EXPECT_NEAR(stun["table"]["half_length"].get<double>(), 5.3 / 0.12, 1e-3);
}

TEST_F(BallFeel, TopSpinFollowsAndBottomSpinDraws) {
    const std::string layout = R"({"balls":[{"id":0,"x":-12,"z":0},{"id":3,"x":0,"z":0}]})";
    const Json follow = RunSim(layout, R"({"aim_at":[0,0],"power":0.3,"spin":[0,1]})");
    const Json draw = RunSim(layout, R"({"aim_at":[0,0],"power":0.3,"spin":[0,-1]})");
    const double impact = -2.0;  // cue ball centre at contact
    EXPECT_GT((*Ball(follow, 0))["x"].get<double>(), impact + 6.0) << "follow carries on through";
    EXPECT_LT((*Ball(draw, 0))["x"].get<double>(), impact - 0.5) << "draw comes back";
}

TEST_F(BallFeel, StunCutsSplitNearNinetyAndRollingHalfBallCutsNearThirty) {
    // Half-ball hit: the cue ball's line passes through the object ball's edge.
    const Json stun = RunSim(R"({"balls":[{"id":0,"x":-6,"z":0},{"id":4,"x":0,"z":0}]})",
                          R"({"aim_at":[0,1],"power":0.9})", 0.005f);
    const double t0 = FirstEventTime(stun, "WhiteBallHitBall");
    ASSERT_GE(t0, 0);
    const double cueDir = Degrees(VelocityAt(stun, 0, t0 + 0.02));
    const double objDir = Degrees(VelocityAt(stun, 4, t0 + 0.02));
    EXPECT_NEAR(std::fabs(cueDir - objDir), 88.0, 8.0) << "cue " << cueDir << " object " << objDir;

    const Json roll = RunSim(R"({"balls":[{"id":0,"x":-30,"z":0},{"id":4,"x":0,"z":0}]})",
                          R"({"aim_at":[0,1],"power":0.35})", 0.01f);
    const double t1 = FirstEventTime(roll, "WhiteBallHitBall");
    ASSERT_GE(t1, 0);
    const double objRoll = Degrees(VelocityAt(roll, 4, t1 + 0.03));
    const double cueLate = Degrees(VelocityAt(roll, 0, t1 + 0.6));
    EXPECT_NEAR(objRoll, -30.0, 6.0);
    EXPECT_NEAR(cueLate, 34.0, 9.0) << "the rolling cue ball bends forward to about a third of a right angle";
}

TEST_F(BallFeel, CushionsReboundPlausiblyNeverAddEnergyAndSideSpinSteers) {
    // A rolling ball into the bottom cushion at 45 degrees, with running, no and reverse side.
    auto rebound = [](float side) {
        const Json out = RunSim(R"({"balls":[{"id":0,"x":-6,"z":-4}]})",
                             R"({"aim_at":[4,-14],"power":0.3,"spin":[)" + std::to_string(side) + R"(,0]})", 0.01f);
        const double t = FirstEventTime(out, "CueBallHitRail");
        EXPECT_GE(t, 0);
        auto before = VelocityBefore(out, 0, t);
        auto after = VelocityAt(out, 0, t + 0.06);
        const double sBefore = std::hypot(before.first, before.second);
        const double sAfter = std::hypot(after.first, after.second);
        EXPECT_LT(sAfter, sBefore) << "a cushion never adds speed";
        EXPECT_GT(sAfter, 0.5 * sBefore);
        return std::atan2(after.first, after.second) * 180.0 / M_PI;  // from the cushion's normal (+z)
    };
    const double none = rebound(0.0f);
    EXPECT_NEAR(none, 45.0, 12.0);
    const double running = rebound(-1.0f), reverse = rebound(1.0f);
    EXPECT_NE(running, none);
    EXPECT_GT(std::fabs(running - reverse), 3.0) << "side spin changes the angle off the cushion";
}

// A ball sent at a pocket's aim point drops, however hard it is hit: fast balls cross the hole and
// must die against its back instead of rattling out onto the table.
TEST_F(BallFeel, BallsSentAtAPocketDropAtAnyPower) {
    struct Case { const char* pocket; double aimX, aimZ, angle; };
    const double k = 0.15 / std::sqrt(2.0);
    const Case cases[] = {
        {"top right corner, along the long rail", 5.36 - k, 2.71 - k, 15},
        {"top right corner, at 35 degrees", 5.36 - k, 2.71 - k, 35},
        {"top right corner, straight in", 5.36 - k, 2.71 - k, 45},
        {"top right corner, along the short rail", 5.36 - k, 2.71 - k, 75},
        {"top middle, straight in", 0.0, 2.60, 90},
        {"top middle, at 50 degrees", 0.0, 2.60, 50},
    };
    for (const Case& c : cases) {
        for (double power : {0.2, 0.7, 1.0}) {
            const double a = c.angle * M_PI / 180.0;
            const Json out = RunSim(CueBallAlone(c.aimX - 2.0 * std::cos(a), c.aimZ - 2.0 * std::sin(a)),
                                    ShotAt(c.aimX, c.aimZ, power));
            EXPECT_FALSE((*Ball(out, 0))["pocket"].is_null()) << c.pocket << ", power " << power;
        }
    }
}

// A slow ball rolling the length of the bed keeps its line: nothing in the cloth nudges it.
TEST_F(BallFeel, ASlowRollingBallKeepsItsLineAcrossTheBed) {
    struct Line { double x0, z0, x1, z1; };
    const double R = 0.12;
    for (const Line l : {Line{-3, -1, 3, 1}, Line{-4.5, -2, 4.5, 2.2}, Line{-3, 0.3, 3, -0.4}}) {
        const Json out = RunSim(CueBallAlone(l.x0, l.z0), ShotAt(l.x1, l.z1, 0.2), 0.005f);
        // Where the ball crosses x (world units), from the trace.
        auto crossing = [&](double x) {
            for (const Json& row : out["trace"])
                for (const Json& b : row["balls"])
                    if (b["id"] == 0 && b["x"].get<double>() * R >= x) return std::make_pair(b["x"].get<double>(), b["z"].get<double>());
            return std::make_pair(0.0, 0.0);
        };
        const auto a = crossing(-2.5), b = crossing(-0.4), c = crossing(0.4), d = crossing(2.5);
        ASSERT_NE(d.first, 0.0) << "the ball reaches the far side";
        const double before = std::atan2(b.second - a.second, b.first - a.first) * 180.0 / M_PI;
        const double after = std::atan2(d.second - c.second, d.first - c.first) * 180.0 / M_PI;
        EXPECT_NEAR(after, before, 0.01) << "from (" << l.x0 << ", " << l.z0 << ")";
    }
}

TEST_F(BallFeel, MirroredShotsGiveMirroredResults) {
    // Shots with side spin off cushions, and their mirror images across the long axis: the balls
    // come to rest mirrored. Seams in the cloth once kicked rolling balls a little differently on
    // either side, and a cushion hit made that a radius or more.
    struct Shot { const char* layout; const char* mirrored; double aimX, aimZ, power, side, top; };
    const Shot shots[] = {
        {R"({"balls":[{"id":0,"x":-20,"z":5},{"id":2,"x":0,"z":2}]})",
         R"({"balls":[{"id":0,"x":-20,"z":-5},{"id":2,"x":0,"z":-2}]})", 0, 3, 0.6, 0.4, 0.2},
        {R"({"balls":[{"id":0,"x":-30,"z":8},{"id":3,"x":-10,"z":4},{"id":5,"x":10,"z":12},{"id":6,"x":20,"z":-10}]})",
         R"({"balls":[{"id":0,"x":-30,"z":-8},{"id":3,"x":-10,"z":-4},{"id":5,"x":10,"z":-12},{"id":6,"x":20,"z":10}]})",
         -10, 5, 0.8, 0.8, 0.5},
    };
    auto shot = [](const Shot& s, double mirror) {
        return R"({"aim_at":[)" + std::to_string(s.aimX) + "," + std::to_string(mirror * s.aimZ) + R"(],"power":)" +
               std::to_string(s.power) + R"(,"spin":[)" + std::to_string(mirror * s.side) + "," + std::to_string(s.top) + "]}";
    };
    for (const Shot& s : shots) {
        const Json a = RunSim(s.layout, shot(s, 1));
        const Json b = RunSim(s.mirrored, shot(s, -1));
        ASSERT_GT(a["sim_seconds"].get<double>(), 5.0) << "a long run: " << s.layout;
        for (const Json& ba : a["balls"]) {
            if (ba["state"] == "HIDE") continue;  // not in the layout
            const Json* bb = Ball(b, ba["id"].get<int>());
            ASSERT_NE(bb, nullptr);
            EXPECT_EQ(ba["state"], (*bb)["state"]);
            EXPECT_NEAR(ba["x"].get<double>(), (*bb)["x"].get<double>(), 0.3) << "ball " << ba["id"] << " of " << s.layout;
            EXPECT_NEAR(ba["z"].get<double>(), -(*bb)["z"].get<double>(), 0.3) << "ball " << ba["id"] << " of " << s.layout;
        }
    }
}

// The real table with only the balls a case puts on it, set moving directly (no cue, so no aim
// assist turns a ball onto a predicted line). World units; a ball's radius is 0.12.
constexpr float R = 0.12f;
// The table's gravity makes a unit 0.238 m.
constexpr float kMetresPerUnit = 9.81f / 41.2f;

struct Table {
    Table() { driver.HideObjectBalls(); }
    // Every physics step this long, whatever moves (the table picks its own otherwise).
    void FixStep(float dt) {
        driver.In([dt] {
            engine::GameObject::Find("8Ball")->GetComponent<game::FixedTimeBalance>()->SetEnabled(false);
            engine::Time::SetFixedDeltaTime(dt);
        });
    }
    engine::Rigidbody* Put(int id, float x, float z) {
        driver.Place(id, x, z);
        return driver.pools()->Ball(id)->body();
    }
    // Steps until the ball moves, then a few frames more; its velocity then.
    engine::Vector3 VelocityOnceMoving(engine::Rigidbody* b, int framesAfter = 2) {
        driver.RunUntil([b] { return engine::SqrMagnitude(b->velocity()) > 1e-4f; }, 120);
        driver.Step(framesAfter);
        return b->velocity();
    }
    game::PoolBall::State StateOf(int id) { return driver.pools()->Ball(id)->BallState(); }
    game::BattleDriver driver;
};

// Sliding without spin (a stun), or rolling.
void Slide(engine::Rigidbody* b, engine::Vector3 v) {
    b->SetVelocity(v);
    b->SetAngularVelocity(engine::Vector3(0.0f));
}
void Roll(engine::Rigidbody* b, engine::Vector3 v) {
    b->SetVelocity(v);
    b->SetAngularVelocity(engine::Vector3(v.z, 0, -v.x) / R);
}
double Degrees(engine::Vector3 v) { return std::atan2(v.z, v.x) * 180.0 / M_PI; }

// A half-ball combination at full power: the cue ball drives ball 1 straight into ball 2, whose
// centre lies a radius off ball 1's line. Ball 2 leaves along the line of centres at the touch
// (30°) less a degree of throw, wherever the touch falls within a step and whatever the step;
// solved on the overlap after the step it scattered by 3° and more.
TEST_F(BallFeel, ACombinationLeavesOnOneLineWhereverTheTouchFallsInAStep) {
    const float speed = 20.7f;  // full power
    double lo = 1e9, hi = -1e9;
    for (float dt : {0.002f, 0.005f}) {
        for (int phase = 0; phase < 10; ++phase) {
            Table t;
            t.FixStep(dt);
            engine::Rigidbody* cue = t.Put(0, -20 * R - speed * dt * float(phase) / 10.0f, 0);
            t.Put(1, 0, 0);
            engine::Rigidbody* two = t.Put(2, 6 * R, R);
            t.driver.Step();
            Slide(cue, {speed, 0, 0});
            const double angle = Degrees(t.VelocityOnceMoving(two));
            lo = std::min(lo, angle);
            hi = std::max(hi, angle);
            EXPECT_NEAR(angle, 29.0, 1.5) << "step " << dt << ", phase " << phase;
        }
    }
    EXPECT_LE(hi - lo, 1.0) << "from " << lo << " to " << hi;
}

// The cue ball into ball 1, which is frozen to ball 2: ball 2 takes the blow on, the other two
// stop nearly dead (a resting contact once made the pair one double-mass ball: 0.63 each).
TEST_F(BallFeel, AFrozenPairPassesTheBlowToItsFarBall) {
    Table t;
    engine::Rigidbody* cue = t.Put(0, -2 * R - 0.002f, 0);  // arriving at the speed it is given
    engine::Rigidbody* one = t.Put(1, 0, 0);
    engine::Rigidbody* two = t.Put(2, 2 * R, 0);
    t.driver.Step();
    const float v = 5.0f;
    Slide(cue, {v, 0, 0});
    t.VelocityOnceMoving(two, 1);
    EXPECT_GE(two->velocity().x, 0.85f * v);
    EXPECT_LT(std::fabs(one->velocity().x), 0.1f * v);
    EXPECT_LT(std::fabs(cue->velocity().x), 0.1f * v);
}

// Cut-induced throw of a stun half-ball hit against the published fit (ball-ball friction falling
// with the slip speed): nearly 5° slow, about 1° at full power. A constant friction gave 2.7° and 2.9°.
TEST_F(BallFeel, ThrowFallsWithSpeedAsThePublishedFit) {
    for (float metresPerSecond : {0.22f, 4.9f}) {
        Table t;
        const float speed = metresPerSecond / kMetresPerUnit;
        // A hair short of the touch, so the cue ball still slides without spin when it arrives.
        engine::Rigidbody* cue = t.Put(0, -std::sqrt(3.0f) * R - 0.002f, 0);
        engine::Rigidbody* one = t.Put(1, 0, R);
        t.driver.Step();
        Slide(cue, {speed, 0, 0});
        const double throwAngle = 30.0 - Degrees(t.VelocityOnceMoving(one));
        // Alciatore's stun throw: tan θ = min(μ(v sin φ)·cos φ, sin φ / 7) / cos φ, φ = 30°.
        const double slip = metresPerSecond * 0.5;
        const double mu = 0.00995 + 0.108 * std::exp(-1.088 * slip);
        const double fit = std::atan(std::min(mu * std::cos(M_PI / 6), 0.5 / 7.0) / std::cos(M_PI / 6)) * 180.0 / M_PI;
        EXPECT_NEAR(throwAngle, fit, 1.0) << metresPerSecond << " m/s";
    }
}

// A pocket takes a ball only once its centre passes the hole's edge (the end of the cloth):
// a ball resting on the lip stays, a slow one rolling along it passes, a soft tap drops it.
TEST_F(BallFeel, PocketsTakeOnlyBallsWhoseCentrePassesTheLip) {
    const float middleLip = 2.51f;                       // the cloth's edge at the middle pockets
    const engine::Vector3 cornerLip(5.13f, 0, 2.48f);    // the corner of the cut at the top right
    const engine::Vector3 diagonal = engine::Normalized(engine::Vector3(1, 0, 1));
    struct Case {
        const char* what;
        float x, z;
        engine::Vector3 roll;
        bool potted;
    };
    // Passing the pocket at 0.15 and 0.3 m/s after 0.6 units of rolling.
    auto startSpeed = [](float metresPerSecond) {
        const float v = metresPerSecond / kMetresPerUnit;
        return std::sqrt(v * v + 2 * (5.0f / 7.0f) * 0.5f * 0.6f);
    };
    const engine::Vector3 nearCorner = cornerLip - diagonal * (0.4f * R);
    const Case cases[] = {
        {"at rest 0.4 R inside the middle pocket's lip", 0, middleLip - 0.4f * R, {}, false},
        {"at rest 0.1 R inside the middle pocket's lip", 0, middleLip - 0.1f * R, {}, false},
        {"at rest 0.4 R inside a corner pocket's lip", nearCorner.x, nearCorner.z, {}, false},
        {"rolling past the middle pocket 0.5 R inside its lip at 0.15 m/s", -0.6f, middleLip - 0.5f * R,
         {startSpeed(0.15f), 0, 0}, false},
        {"rolling past the middle pocket 0.5 R inside its lip at 0.3 m/s", -0.6f, middleLip - 0.5f * R,
         {startSpeed(0.3f), 0, 0}, false},
        {"a soft straight tap from the middle pocket's lip", 0, middleLip - 0.4f * R, {0, 0, 0.3f}, true},
        {"a soft tap into a corner pocket", nearCorner.x, nearCorner.z, diagonal * 0.3f, true},
    };
    for (const Case& c : cases) {
        Table t;
        t.Put(0, -3, 0);
        engine::Rigidbody* ball = t.Put(3, c.x, c.z);
        t.driver.ReadyToAim();
        if (engine::SqrMagnitude(c.roll) > 0) Roll(ball, c.roll);
        t.driver.Step(300);
        EXPECT_EQ(t.StateOf(3) == game::PoolBall::State::POTTED, c.potted) << c.what;
        if (!c.potted && engine::SqrMagnitude(c.roll) == 0) {
            EXPECT_NEAR(ball->position().x, c.x, 1e-3f) << c.what;
            EXPECT_NEAR(ball->position().z, c.z, 1e-3f) << c.what;
        }
    }
}

TEST_F(BallFeel, NothingTunnelsOnAHardBreak) {
    ShotSetup s;
    ASSERT_FALSE(game::ParseShotSetup(R"({"rack":true,"turn":1})", R"({"aim_at":[22,0],"power":1})", s));
    const Json out = game::RunShot(s);
    EXPECT_FALSE(out["timeout"].get<bool>());
    for (const Json& b : out["balls"]) {
        if (b["state"] == "POTTED") continue;
        EXPECT_LE(std::fabs(b["x"].get<double>()), 5.3 / 0.12 + 0.01) << "ball " << b["id"];
        EXPECT_LE(std::fabs(b["z"].get<double>()), 2.65 / 0.12 + 0.01) << "ball " << b["id"];
    }
}

TEST_F(BallFeel, TheSameBreakWithTheSameSeedEndsBitForBit) {
    ShotSetup s;
    ASSERT_FALSE(game::ParseShotSetup(R"({"rack":true,"turn":1})", R"({"aim_at":[22,0.3],"power":1})", s));
    auto once = [&] {
        engine::Random::InitState(1234);
        Json out = game::RunShot(s);
        out.erase("wall_ms");
        return out.dump();
    };
    const std::string first = once();
    EXPECT_EQ(once(), first);
    engine::Random::InitState(99);
    Json other = game::RunShot(s);
    other.erase("wall_ms");
    EXPECT_NE(other.dump(), first) << "another seed racks and breaks differently";
}

}  // namespace
