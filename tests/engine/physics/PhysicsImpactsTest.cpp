// Sphere impacts: touches between dynamic spheres solved at the moment of contact.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/PhysicsScene.h"

using namespace physicstest;

namespace {

SphereImpacts On(float contactTime = 0.0002f) {
    SphereImpacts s;
    s.enabled = true;
    s.contactTime = contactTime;
    return s;
}

struct ImpactWorld : StepWorld {
    explicit ImpactWorld(float dt, SphereImpacts s = On()) : StepWorld(dt) {
        Physics::SetBounceThreshold(0.02f);
        Physics::SetSphereImpacts(s);
    }
};

Rigidbody* Ball(const std::string& name, Vector3 at, std::shared_ptr<PhysicMaterial> m) {
    Rigidbody* b = MakeBall(name, at, std::move(m));
    b->SetSleepThresholds(0.001f, 0.001f);
    return b;
}

float Degrees(Vector3 v) { return std::atan2(v.z, v.x) * 180.0f / 3.14159265f; }

// A half-ball hit, the cue ball's line a radius off the other's centre: the struck ball leaves along
// the line of centres at the touch (30°), wherever in the step the touch falls and however long
// the step. Solved on the overlap after the step instead, it left at 31-38°.
TEST(SphereImpacts, TheStruckBallLeavesAlongTheLineOfCentresAtTheTouchWhateverTheStep) {
    const float speed = 20.0f, e = 0.95f;
    for (float dt : {0.002f, 0.005f, 0.01f}) {
        for (int phase = 0; phase < 10; ++phase) {
            ImpactWorld w(dt);
            auto mat = Mat(0.0f, e);  // no friction: no throw
            const float start = -0.5f - speed * dt * float(phase) / 10.0f;
            Rigidbody* cue = Ball("cue", {start, 0, 0}, mat);
            Rigidbody* obj = Ball("obj", {0, 0, kR}, mat);
            cue->SetVelocity({speed, 0, 0});
            w.Seconds(0.1f);
            const Vector3 v = obj->velocity();
            EXPECT_NEAR(Degrees(v), 30.0f, 0.01f) << "dt " << dt << ", phase " << phase;
            EXPECT_NEAR(glm::length(v), speed * std::cos(30.0f * 3.14159265f / 180.0f) * (1 + e) / 2, 1e-3f * speed);
            EXPECT_NEAR(Degrees(cue->velocity()), -60.0f + std::atan((1 - e) / (2 * std::tan(0.5236f))) * 57.29578f, 0.05f);
        }
    }
}

// Balls frozen in a row: the blow runs through them to the last one, which leaves with nearly all
// of it. The solver took a resting contact as one body of double mass (last 0.63, cue -0.30).
// Asleep or not (a row left at rest long enough sleeps, and the blow must then wake it ball by
// ball within the step), the same.
TEST(SphereImpacts, AFrozenRowPassesTheBlowToItsLastBall) {
    for (float e : {1.0f, 0.95f}) {
        float last[2] = {0, 0};
        for (bool asleep : {false, true}) {
            ImpactWorld w(0.005f);
            auto mat = Mat(0.0f, e);
            Rigidbody* cue = Ball("cue", {-1, 0, 0}, mat);
            Rigidbody* a = Ball("a", {0, 0, 0}, mat);
            Rigidbody* b = Ball("b", {2 * kR, 0, 0}, mat);
            Rigidbody* c = Ball("c", {4 * kR, 0, 0}, mat);
            if (asleep) {
                for (Rigidbody* r : {a, b, c}) r->Sleep();
                w.Steps(1);
                ASSERT_TRUE(c->IsSleeping());
            } else {
                w.Steps(1);
            }
            cue->SetVelocity({5, 0, 0});
            float closest = 1;
            for (int i = 0; i < 50; ++i) {
                w.Steps(1);
                for (auto [x, y] : {std::pair{cue, a}, std::pair{a, b}, std::pair{b, c}})
                    closest = std::min(closest, glm::length(x->position() - y->position()));
            }
            EXPECT_GT(closest, 2 * kR - 1e-4f) << "no ball runs into the next, e " << e << (asleep ? ", asleep" : "");
            EXPECT_LT(std::fabs(cue->velocity().x), 0.05f * 5) << "e " << e;
            EXPECT_LT(std::fabs(a->velocity().x), 0.05f * 5) << "e " << e;
            EXPECT_LT(std::fabs(b->velocity().x), 0.05f * 5) << "e " << e;
            EXPECT_GT(c->velocity().x, 0.9f * e * 5) << "e " << e;
            EXPECT_LE(c->velocity().x, 5.0f);
            last[asleep] = c->velocity().x;
        }
        EXPECT_NEAR(last[1], last[0], 1e-5f) << "e " << e;
    }
}

// A ball driven into two at once (a Y, as in a rack): touches within the contact time are one
// blow, so both take the same share, v·2cos30°/(1 + 2cos²30°) for elastic balls. Taken one after
// the other the first would take 0.87 v and the second 0.43 v.
TEST(SphereImpacts, ABlowIntoTwoBallsAtOnceIsSharedAlike) {
    const float v = 5.0f, c30 = std::cos(0.5236f);
    for (float gap : {0.0f, 1e-4f}) {
        ImpactWorld w(0.005f);
        auto mat = Mat(0.0f, 1.0f);
        Rigidbody* a = Ball("a", {-0.5f, 0, 0}, mat);
        Rigidbody* b = Ball("b", {2 * kR * c30, 0, kR}, mat);
        Rigidbody* c = Ball("c", {2 * kR * c30 + gap, 0, -kR}, mat);
        a->SetVelocity({v, 0, 0});
        w.Seconds(0.2f);
        const float share = v * 2 * c30 / (1 + 2 * c30 * c30);
        EXPECT_NEAR(glm::length(b->velocity()), share, 0.01f * v) << "gap " << gap;
        EXPECT_NEAR(glm::length(c->velocity()), share, 0.01f * v) << "gap " << gap;
        EXPECT_NEAR(Degrees(b->velocity()), 30.0f, 0.1f);
        EXPECT_NEAR(Degrees(c->velocity()), -30.0f, 0.1f);
        EXPECT_NEAR(a->velocity().x, v * (1 - 2 * c30 * 2 * c30 / (1 + 2 * c30 * c30)), 0.01f * v);
    }
}

// Friction at the touch: a stun cut slides the surfaces past each other, and the struck ball is
// thrown off the line of centres by the friction of that slip speed, up to where the slip stops.
TEST(SphereImpacts, ThrowFollowsTheFrictionOfTheSlipSpeedUpToSticking) {
    SphereImpacts s = On();
    s.frictionBase = 0.01f;
    s.frictionPeak = 0.1f;
    s.frictionFalloff = 0.3f;
    for (float speed : {0.5f, 4.0f, 20.0f}) {
        ImpactWorld w(0.002f, s);
        auto mat = Mat(0.5f, 1.0f);  // the curve, not the material, sets the friction
        Rigidbody* cue = Ball("cue", {-0.5f, 0, 0}, mat);
        Rigidbody* obj = Ball("obj", {0, 0, kR}, mat);
        cue->SetVelocity({speed, 0, 0});
        w.Seconds(0.5f / speed + 0.02f);
        // Normal speed v·cos 30°; the slip v·sin 30° needs a seventh of itself to stop (equal solid balls).
        const float vn = speed * std::cos(0.5236f), slip = speed * 0.5f;
        const float mu = s.frictionBase + s.frictionPeak * std::exp(-s.frictionFalloff * slip);
        const float vt = std::min(mu * vn, slip / 7.0f);
        const float throwAngle = std::atan(vt / vn) * 57.29578f;
        EXPECT_NEAR(30.0f - Degrees(obj->velocity()), throwAngle, 0.02f) << "speed " << speed;
        // The friction turns the struck ball about the vertical axis.
        EXPECT_GT(std::fabs(obj->angularVelocity().y), 0.1f * vt / kR) << "speed " << speed;
    }
}

// Each touch is one contact on both sides, with the other body, a normal pointing back at the
// receiver and the impulse; a sleeping ball wakes when struck.
TEST(SphereImpacts, ATouchIsOneContactOnBothSidesAndWakesASleeper) {
    ImpactWorld w(0.005f);
    auto mat = Mat(0.0f, 0.95f);
    Rigidbody* a = Ball("a", {0, 0, 0}, mat);
    Rigidbody* b = Ball("b", {1, 0, 0}, mat);
    b->Sleep();
    auto* la = a->gameObject()->AddComponent<ContactLog>();
    auto* lb = b->gameObject()->AddComponent<ContactLog>();
    w.Steps(1);
    ASSERT_TRUE(b->IsSleeping());
    a->SetVelocity({4, 0, 0});
    w.Seconds(0.5f);
    ASSERT_EQ(la->Count("collision", "b"), 1);
    ASSERT_EQ(lb->Count("collision", "a"), 1);
    EXPECT_FALSE(b->IsSleeping());
    EXPECT_NEAR(b->velocity().x, 4.0f * 1.95f / 2, 1e-3f);
    const Collision& ca = la->entries[0].collision;
    EXPECT_EQ(ca.rigidbody, b);
    EXPECT_NEAR(ca.normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(ca.point.x, 1.0f - kR, 1e-3f);
    EXPECT_NEAR(ca.impulse, kMass * 4.0f * 1.95f / 2, 1e-3f);
    EXPECT_NEAR(lb->entries[0].collision.normal.x, 1.0f, 1e-4f);
}

}  // namespace
