// Pair values from two materials' combine rules, and the solver using them.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsScene.h"

using namespace physicstest;
using C = PhysicMaterialCombine;

namespace {

TEST(PhysicMaterial, CombineRulesWithTheStrongerRuleWinning) {
    struct Case {
        float a;
        C ra;
        float b;
        C rb;
        float expected;
    };
    for (const Case& c : {Case{0.2f, C::Average, 0.6f, C::Average, 0.4f}, Case{0.2f, C::Minimum, 0.6f, C::Average, 0.2f},
                          Case{0.2f, C::Average, 0.6f, C::Multiply, 0.12f}, Case{0.2f, C::Maximum, 0.6f, C::Minimum, 0.6f},
                          Case{0.2f, C::Multiply, 0.6f, C::Minimum, 0.12f}, Case{0.9f, C::Minimum, 0.95f, C::Minimum, 0.9f}})
        EXPECT_FLOAT_EQ(PhysicMaterial::Combine(c.a, c.ra, c.b, c.rb), c.expected);
    EXPECT_FLOAT_EQ(PhysicMaterial::CombinedFriction(nullptr, nullptr), 0.6f);
    EXPECT_FLOAT_EQ(PhysicMaterial::CombinedBounciness(nullptr, nullptr), 0.0f);
}

// The table's pair values stated directly: the ball's Maximum friction and Minimum bounciness
// let each surface carry the pair value it has with a ball.
TEST(PhysicMaterial, TablePairsCanBeStatedDirectly) {
    auto ball = Mat(0.05f, 0.95f, C::Maximum, C::Minimum);
    auto cloth = Mat(0.2f, 0.2f), cushion = Mat(0.15f, 0.9f);
    struct Pair {
        const PhysicMaterial* other;
        float friction, bounce;
    };
    for (const Pair& p : {Pair{ball.get(), 0.05f, 0.95f}, Pair{cloth.get(), 0.2f, 0.2f}, Pair{cushion.get(), 0.15f, 0.9f}}) {
        EXPECT_FLOAT_EQ(PhysicMaterial::CombinedFriction(ball.get(), p.other), p.friction);
        EXPECT_FLOAT_EQ(PhysicMaterial::CombinedBounciness(ball.get(), p.other), p.bounce);
    }
}

// A ball dropped on a floor rebounds with the pair's restitution; a removed material is the
// default (no bounce), and restoring it brings the bounce back.
TEST(PhysicMaterial, SolverUsesThePairValueAndFollowsMaterialChanges) {
    StepWorld w(0.002f, {0, -41.2f, 0});
    Physics::SetBounceThreshold(0.02f);
    auto ball = Mat(0.05f, 0.95f, C::Maximum, C::Minimum);
    BoxCollider* floor = MakeBox("floor", {0, -0.5f, 0}, {10, 1, 10}, Mat(0.2f, 0.5f));
    Rigidbody* rb = MakeBall("ball", {0, kR + 0.5f, 0}, ball);
    auto drop = [&] {
        rb->transform()->SetPosition({0, kR + 0.5f, 0});
        rb->SetVelocity({0, 0, 0});
        float peakUp = 0, lastVy = 0;
        for (int i = 0; i < 300; ++i) {
            w.Steps(1);
            const float vy = rb->velocity().y;
            if (lastVy < -1.0f && vy >= 0 && peakUp == 0) peakUp = vy;  // just after the first bounce
            lastVy = vy;
        }
        return peakUp / std::sqrt(2 * 41.2f * 0.5f);
    };
    EXPECT_NEAR(drop(), 0.5f, 0.02f);
    rb->GetComponent<Collider>()->SetMaterial(nullptr);
    EXPECT_NEAR(drop(), 0.25f, 0.02f);  // default 0 averaged with the floor's 0.5
    floor->SetMaterial(nullptr);
    EXPECT_NEAR(drop(), 0.0f, 0.02f);
    floor->SetMaterial(Mat(0.2f, 0.5f));
    rb->GetComponent<Collider>()->SetMaterial(ball);
    EXPECT_NEAR(drop(), 0.5f, 0.02f);
}

}  // namespace
