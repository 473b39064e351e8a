// How the balls behave, through the shot simulator (the real scene, cue and rules). The figures
// come from the table's scale: radius 0.12, full power 20.7 units/s, cloth friction 0.2.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "game/sim/ShotSimulator.h"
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
    // A cut with side spin off a cushion, and its mirror image across the long axis. Compared a
    // second after the strike: long chains of contacts amplify rounding, the first second does not.
    const Json a = RunSim(R"({"balls":[{"id":0,"x":-20,"z":5},{"id":2,"x":0,"z":2}]})",
                          R"({"aim_at":[0,3],"power":0.6,"spin":[0.4,0.2]})", 0.01f);
    const Json b = RunSim(R"({"balls":[{"id":0,"x":-20,"z":-5},{"id":2,"x":0,"z":-2}]})",
                          R"({"aim_at":[0,-3],"power":0.6,"spin":[-0.4,0.2]})", 0.01f);
    auto at = [](const Json& out, int id, double t) {
        for (const Json& row : out["trace"])
            if (row["t"].get<double>() >= t)
                for (const Json& ball : row["balls"])
                    if (ball["id"] == id) return std::make_pair(ball["x"].get<double>(), ball["z"].get<double>());
        return std::make_pair(0.0, 0.0);
    };
    for (double t : {0.3, 1.0}) {
        for (int id : {0, 2}) {
            auto pa = at(a, id, t), pb = at(b, id, t);
            EXPECT_NEAR(pa.first, pb.first, 0.2) << "ball " << id << " at " << t << " s";
            EXPECT_NEAR(pa.second, -pb.second, 0.2) << "ball " << id << " at " << t << " s";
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
