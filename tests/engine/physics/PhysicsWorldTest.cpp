// Stepping, restitution, contact and trigger callbacks of the physics world.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsScene.h"

using namespace physicstest;

namespace {

struct HeadOnCase {
    const char* name;
    float restitution;
    float speed;
    float dt;
};

class HeadOnHit : public ::testing::TestWithParam<HeadOnCase> {};

TEST_P(HeadOnHit, OfEqualBallsKeepsNewtonsLawAndGainsNoEnergy) {
    const auto& c = GetParam();
    StepWorld w(c.dt);
    Physics::SetBounceThreshold(0.02f);
    auto mat = Mat(0.05f, c.restitution);
    Rigidbody* a = MakeBall("a", {0, 0, 0}, mat);
    Rigidbody* b = MakeBall("b", {1, 0, 0}, mat);
    for (Rigidbody* r : {a, b}) r->SetSleepThresholds(0.01f, 0.01f);  // slow, spinless balls would doze off
    a->SetVelocity({c.speed, 0, 0});
    w.Seconds(2.0f / c.speed);
    const float va = a->velocity().x, vb = b->velocity().x;
    const float e = c.restitution;
    EXPECT_NEAR(va, c.speed * (1 - e) / 2, 2e-3f * c.speed);
    EXPECT_NEAR(vb, c.speed * (1 + e) / 2, 2e-3f * c.speed);
    const float before = c.speed * c.speed;
    const float after = va * va + vb * vb + glm::dot(a->angularVelocity(), a->angularVelocity()) * 0.4f * kR * kR +
                        glm::dot(b->angularVelocity(), b->angularVelocity()) * 0.4f * kR * kR;
    EXPECT_LE(after, before * (1 + 1e-4f));
    EXPECT_NEAR(after / before, (1 + e * e) / 2, 5e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeadOnHit,
                         ::testing::Values(HeadOnCase{"Elastic", 1.0f, 5.0f, 0.002f},
                                           HeadOnCase{"ElasticFastCoarse", 1.0f, 20.0f, 0.005f},
                                           HeadOnCase{"Point9", 0.9f, 5.0f, 0.002f},
                                           HeadOnCase{"Point9Slow", 0.9f, 0.3f, 0.003f},
                                           HeadOnCase{"Point9FastCoarse", 0.9f, 20.0f, 0.005f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsWorld, SlowHitsBelowTheBounceThresholdStick) {
    StepWorld w(0.002f);
    auto mat = Mat(0, 1);
    Rigidbody* a = MakeBall("a", {0, 0, 0}, mat);
    Rigidbody* b = MakeBall("b", {0.5f, 0, 0}, mat);
    for (Rigidbody* r : {a, b}) r->SetSleepThresholds(0.01f, 0.01f);
    a->SetVelocity({0.1f, 0, 0});  // under Bullet's default threshold of 0.2
    w.Seconds(4.0f);
    EXPECT_NEAR(a->velocity().x, 0.05f, 1e-3f);
    EXPECT_NEAR(b->velocity().x, 0.05f, 1e-3f);
}

// A ball bouncing between two walls on a floor: one enter per hit, whatever the steps between.
TEST(PhysicsWorld, CollisionEnterFiresOncePerTouchOnBothSidesIncludingDisabledComponents) {
    StepWorld w(0.002f, {0, -41.2f, 0});
    auto slick = Mat(0, 0.9f);
    MakeBox("floor", {0, -0.5f, 0}, {10, 1, 10}, Mat(0, 0.2f));
    BoxCollider* left = MakeBox("left", {-1.5f, 0.1f, 0}, {1, 0.6f, 10}, slick);
    BoxCollider* right = MakeBox("right", {1.5f, 0.1f, 0}, {1, 0.6f, 10}, slick);
    auto* leftLog = left->gameObject()->AddComponent<ContactLog>();
    auto* rightLog = right->gameObject()->AddComponent<ContactLog>();
    Rigidbody* ball = MakeBall("ball", {0, kR, 0}, slick);
    auto* log = ball->gameObject()->AddComponent<ContactLog>();
    log->SetEnabled(false);
    ball->SetVelocity({3, 0, 0});
    int reversals = 0;
    float lastVx = 3;
    for (int i = 0; i < 1500; ++i) {  // 3 s
        w.Steps(1);
        const float vx = ball->velocity().x;
        if ((vx > 0) != (lastVx > 0)) ++reversals;
        lastVx = vx;
    }
    ASSERT_GE(reversals, 4);
    EXPECT_EQ(log->Count("collision", "left") + log->Count("collision", "right"), reversals);
    EXPECT_EQ(log->Count("collision", "floor"), 1);
    EXPECT_EQ(leftLog->Count("collision", "ball"), log->Count("collision", "left"));
    EXPECT_EQ(rightLog->Count("collision", "ball"), log->Count("collision", "right"));
    // What the ball learns of its first wall hit: the wall, a normal pointing back at the ball,
    // and a closing velocity.
    const auto& first = log->entries[1].collision;
    EXPECT_EQ(first.collider, right);
    EXPECT_EQ(first.thisCollider, ball->GetComponent<Collider>());
    EXPECT_EQ(first.rigidbody, nullptr);
    EXPECT_NEAR(first.normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(first.relativeVelocity.x, 3.0f, 0.05f);
    EXPECT_NEAR(first.point.x, 1.0f, 1e-3f);
    EXPECT_GT(first.impulse, 0.0f);
    const auto& seen = rightLog->entries[0].collision;
    EXPECT_NEAR(seen.normal.x, 1.0f, 1e-3f);
    EXPECT_EQ(seen.rigidbody, ball);
}

TEST(PhysicsWorld, BallBallContactReportsEachSideWithTheOther) {
    StepWorld w(0.002f);
    Rigidbody* a = MakeBall("a", {0, 0, 0});
    Rigidbody* b = MakeBall("b", {1, 0, 0});
    auto* la = a->gameObject()->AddComponent<ContactLog>();
    auto* lb = b->gameObject()->AddComponent<ContactLog>();
    a->SetVelocity({4, 0, 0});
    w.Seconds(0.5f);
    ASSERT_EQ(la->Count("collision", "b"), 1);
    ASSERT_EQ(lb->Count("collision", "a"), 1);
    EXPECT_EQ(la->entries[0].step, lb->entries[0].step);
    EXPECT_EQ(la->entries[0].collision.rigidbody, b);
    EXPECT_NEAR(la->entries[0].collision.relativeVelocity.x, 4.0f, 1e-3f);
    EXPECT_NEAR(lb->entries[0].collision.relativeVelocity.x, -4.0f, 1e-3f);
    EXPECT_NEAR(la->entries[0].collision.normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(lb->entries[0].collision.normal.x, 1.0f, 1e-3f);
}

TEST(PhysicsWorld, TriggerSeesABallRollingThroughButNotItsStaticNeighbours) {
    StepWorld w(0.002f, {0, -41.2f, 0});
    MakeBox("floor", {0, -0.5f, 0}, {10, 1, 10}, Mat(0.2f, 0));
    BoxCollider* trigger = MakeBox("trigger", {1, 0, 0}, {0.5f, 0.6f, 0.5f});  // dips into the floor
    trigger->SetIsTrigger(true);
    MakeBox("neighbour", {1.3f, 0.2f, 0.3f}, {0.3f, 0.3f, 0.3f});  // overlaps the trigger, static
    auto* tlog = trigger->gameObject()->AddComponent<ContactLog>();
    Rigidbody* ball = MakeBall("ball", {0, kR, 0});
    auto* blog = ball->gameObject()->AddComponent<ContactLog>();
    ball->SetVelocity({2, 0, 0});
    w.Seconds(0.3f);
    EXPECT_EQ(tlog->entries.size(), 0u);
    w.RunUntilX(ball, 0.9f);
    ASSERT_EQ(tlog->Count("enter"), 1);
    EXPECT_EQ(tlog->Count("enter", "ball"), 1);
    EXPECT_EQ(blog->Count("enter", "trigger"), 1);
    EXPECT_EQ(tlog->Count("exit"), 0);
    EXPECT_GT(ball->velocity().x, 1.0f);  // a trigger pushes nothing
    w.Seconds(1.0f);
    EXPECT_EQ(tlog->Count("enter"), 1);
    EXPECT_EQ(tlog->Count("exit", "ball"), 1);
    EXPECT_EQ(blog->Count("exit", "trigger"), 1);
    EXPECT_EQ(tlog->Count("enter", "floor") + tlog->Count("enter", "neighbour"), 0);
}

// Potting-like callbacks: the receiver switches off or destroys what it touched.
class Swallow : public Component {
public:
    bool destroy = false;
    std::vector<std::string> seen;
    void OnTriggerEnter(Collider* other) override {
        seen.push_back(other->name());
        other->gameObject()->SetActive(false);
        if (destroy) Destroy(other->gameObject());
    }
};

TEST(PhysicsWorld, CallbacksMayDeactivateAndDestroyWhatTheyTouch) {
    for (bool destroy : {false, true}) {
        StepWorld w(0.002f);
        BoxCollider* hole = MakeBox("hole", {0, 0, 0}, {1, 1, 1});
        hole->SetIsTrigger(true);
        auto* swallow = hole->gameObject()->AddComponent<Swallow>();
        swallow->destroy = destroy;
        Rigidbody* a = MakeBall("a", {-1, 0, 0});
        Rigidbody* b = MakeBall("b", {1, 0, 0});
        auto* la = a->gameObject()->AddComponent<ContactLog>();
        a->SetVelocity({2, 0, 0});
        b->SetVelocity({-2, 0, 0});
        w.Seconds(0.5f);
        EXPECT_EQ(swallow->seen, (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(w.physics().simulatedBodyCount(), 0);
        if (!destroy) {
            EXPECT_EQ(la->Count("enter", "hole"), 1);  // delivered though its object went inactive
            a->gameObject()->SetActive(true);  // back in, inside the box: a new overlap
            w.Steps(1);
            EXPECT_EQ(swallow->seen.size(), 3u);
        }
    }
}

TEST(PhysicsWorld, DisabledColliderLeavesTheSimulationAndComesBack) {
    StepWorld w(0.002f, {0, -10, 0});
    BoxCollider* floor = MakeBox("floor", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody* ball = MakeBall("ball", {0, kR, 0});
    w.Seconds(0.2f);
    EXPECT_NEAR(ball->position().y, kR, 1e-3f);
    floor->SetEnabled(false);
    w.Seconds(0.2f);
    EXPECT_LT(ball->position().y, -0.05f);
    ball->transform()->SetPosition({0, kR + 0.01f, 0});
    ball->SetVelocity({0, 0, 0});
    floor->SetEnabled(true);
    w.Seconds(0.3f);
    EXPECT_NEAR(ball->position().y, kR, 1e-3f);
}

// A component that records the step each fixed update sees, and changes it once.
class StepProbe : public Component {
public:
    std::vector<float> seen;
    void FixedUpdate() override {
        seen.push_back(Time::fixedDeltaTime());
        if (seen.size() == 3) Time::SetFixedDeltaTime(0.002f);
    }
};

TEST(PhysicsWorld, ChangingTheStepTakesEffectAtTheNextStep) {
    StepWorld w(0.01f);
    Time::SetFixedDeltaTime(0.005f);
    Rigidbody* ball = MakeBall("ball", {0, 0, 0});
    ball->SetVelocity({1, 0, 0});
    auto* probe = ball->gameObject()->AddComponent<StepProbe>();
    w.Steps(1);  // two steps of 0.005
    EXPECT_EQ(w.physics().stepCount(), 2);
    EXPECT_FLOAT_EQ(w.physics().lastStepDt(), 0.005f);
    w.Steps(1);  // the third update switches to 0.002: that step already runs at 0.002
    EXPECT_FLOAT_EQ(w.physics().lastStepDt(), 0.002f);
    const int64_t steps = w.physics().stepCount();
    const float x = ball->position().x;
    w.Steps(1);
    EXPECT_EQ(w.physics().stepCount() - steps, 5);
    EXPECT_NEAR(ball->position().x - x, 0.01f, 1e-6f);
    ASSERT_GE(probe->seen.size(), 4u);
    EXPECT_FLOAT_EQ(probe->seen[2], 0.005f);
    EXPECT_FLOAT_EQ(probe->seen[3], 0.002f);
}

// A ball rolled across the seam where two floor boxes meet at an angle: it keeps its height, its
// line and its speed as on one floor. The boxes' rounded edges used to make a groove that dipped
// it and kicked it up and sideways.
TEST(PhysicsWorld, ABallRollsOverASeamBetweenTwoFloorsAsOverOne) {
    auto roll = [](bool seam) {
        StepWorld w(0.002f, {0, -41.2f, 0});
        Physics::SetBounceThreshold(0.02f);
        auto cloth = Mat(0.2f, 0.2f);
        // With the table's contact offset, so the ball sits on the floor from the start.
        if (seam) {
            MakeBox("near", {0, -0.5f, -2.5f}, {10, 1, 5}, cloth)->SetContactOffset(1e-4f);
            MakeBox("far", {0, -0.5f, 2.5f}, {10, 1, 5}, cloth)->SetContactOffset(1e-4f);
        } else {
            MakeBox("floor", {0, -0.5f, 0}, {10, 1, 10}, cloth)->SetContactOffset(1e-4f);
        }
        Rigidbody* ball = MakeBall("ball", {0, kR, -1}, cloth);
        const Vector3 v(0.4f, 0, 1.2f);
        ball->SetVelocity(v);
        ball->SetAngularVelocity(Vector3(v.z, 0, -v.x) / kR);
        float lowest = kR, highest = kR;
        for (int i = 0; i < 750; ++i) {
            w.Steps(1);
            lowest = std::min(lowest, ball->position().y);
            highest = std::max(highest, ball->position().y);
        }
        EXPECT_GT(ball->position().z, 0.3f) << "it crossed";
        EXPECT_GT(lowest, kR - 1e-4f) << (seam ? "seam" : "one floor");
        EXPECT_LT(highest, kR + 1e-4f) << (seam ? "seam" : "one floor");
        return std::make_pair(ball->position(), ball->velocity());
    };
    const auto one = roll(false), two = roll(true);
    EXPECT_NEAR(two.first.x, one.first.x, 1e-4f);
    EXPECT_NEAR(two.first.z, one.first.z, 1e-4f);
    EXPECT_NEAR(glm::length(two.second), glm::length(one.second), 1e-4f);
}

// A ball sliding without spin on a face, touching nothing else: its one contact is solved
// exactly, as the solver would: friction μ·g turns the slide into a roll at 5/7 of the speed
// after 2v/(7μg), and a ball at rest stays put, at the height of its radius.
TEST(PhysicsWorld, ABallAloneOnAFaceSlidesIntoARollAndRestsWithoutCreeping) {
    for (float offset : {0.0f, 1e-4f}) {
        const float g = 41.2f, mu = 0.2f, v0 = 3.0f;
        StepWorld w(0.002f, {0, -g, 0});
        Physics::SetBounceThreshold(0.02f);
        MakeBox("floor", {0, -0.5f, 0}, {40, 1, 10}, Mat(mu, 0.2f, PhysicMaterialCombine::Minimum))
            ->SetContactOffset(offset);
        Rigidbody* ball = MakeBall("ball", {-10, kR, 0}, Mat(1.0f, 1.0f, PhysicMaterialCombine::Minimum));
        Rigidbody* still = MakeBall("still", {0, kR, 3}, Mat(1.0f, 1.0f, PhysicMaterialCombine::Minimum));
        w.Steps(1);
        ball->SetVelocity({v0, 0, 0});
        const float rollAt = 2 * v0 / (7 * mu * g);
        w.Seconds(rollAt + 0.05f);
        EXPECT_NEAR(ball->velocity().x, v0 * 5 / 7, 0.01f) << "offset " << offset;
        EXPECT_NEAR(ball->angularVelocity().z, -ball->velocity().x / kR, 0.05f) << "rolling, offset " << offset;
        EXPECT_NEAR(ball->position().x, -10 + v0 * rollAt - 0.5f * (mu * g) * rollAt * rollAt + 0.05f * v0 * 5 / 7, 0.01f);
        w.Seconds(3.0f);
        EXPECT_NEAR(still->position().x, 0.0f, 1e-6f);
        EXPECT_NEAR(still->position().y, kR, 1e-5f);
        EXPECT_NEAR(still->position().z, 3.0f, 1e-6f);
    }
}

}  // namespace
