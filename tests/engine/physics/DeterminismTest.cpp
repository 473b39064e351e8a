// The same scene with the same inputs ends in the same state, bit for bit.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/engine/physics/TableScene.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace engine;

struct Outcome {
    std::vector<float> state;  // pose and velocities of every ball
    int onTable = 0;
    int64_t steps = 0;
};

Outcome RunBreak(float seconds) {
    testsupport::HeadlessWorld hw(1.0f / 60.0f);
    tablescene::Table table;
    hw.LoadScene(0, [&] { table = tablescene::Build(true); });
    hw.Step(2);
    tablescene::Break(table);
    hw.RunSeconds(seconds);
    Outcome out;
    for (Rigidbody* b : table.balls) {
        const Vector3 p = b->position(), v = b->velocity(), w = b->angularVelocity();
        const Quaternion q = b->rotation();
        for (float f : {p.x, p.y, p.z, q.w, q.x, q.y, q.z, v.x, v.y, v.z, w.x, w.y, w.z}) out.state.push_back(f);
        if (glm::length(p - b->gameObject()->transform()->position()) > 0) ADD_FAILURE() << "body and transform differ";
        if (std::fabs(p.y - tablescene::kR) < 0.01f) ++out.onTable;
    }
    out.steps = PhysicsWorld::Current()->stepCount();
    return out;
}

TEST(Determinism, TwoRunsOfATenSecondBreakEndIdentical) {
    const Outcome a = RunBreak(10.0f);
    const Outcome b = RunBreak(10.0f);
    ASSERT_EQ(a.state.size(), 16u * 13u);
    EXPECT_EQ(a.steps, b.steps);
    EXPECT_EQ(0, std::memcmp(a.state.data(), b.state.data(), a.state.size() * sizeof(float)));
    // The break really spread the rack: the balls are far from where they were racked.
    const Outcome early = RunBreak(0.0f);
    int moved = 0;
    for (size_t i = 1; i < 16; ++i) {
        const float dx = a.state[i * 13] - early.state[i * 13], dz = a.state[i * 13 + 2] - early.state[i * 13 + 2];
        if (dx * dx + dz * dz > 0.25f) ++moved;
    }
    EXPECT_GE(moved, 8);
    EXPECT_GE(a.onTable, 8);
    // Adaptive steps of 0.002 to 0.005 s: fewer steps than 10 s at the finest one.
    EXPECT_LT(a.steps, 5000);
}

}  // namespace
