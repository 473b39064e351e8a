// Bodies: impulses at world points, force modes, kinematic switching, frozen axes, teleports.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsScene.h"

using namespace physicstest;

namespace {

// A solid sphere has the same inertia about every axis, so one scalar can divide the whole cross
// product r × J, whichever way the ball is turned.
constexpr float kInertia = 0.4f * kMass * kR * kR;  // solid sphere

// The tolerance is absolute and applies to each axis on its own, not to the length of the
// difference.
void ExpectNear(const Vector3& got, const Vector3& want, float tol) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

struct ImpulseCase {
    const char* name;
    Vector3 offset;   // contact point relative to the centre
    Vector3 impulse;
};

class OffCentreImpulse : public ::testing::TestWithParam<ImpulseCase> {};

// The expected law is v = J / m and spin = (r × J) / I. For LeftSide, J = 18.6 along z gives v =
// 6.2 along z, and r × J = (0, -0.06 · 18.6, 0) = (0, -1.116, 0). Top turns the same lever about
// +x instead, and Centre gives no spin.
TEST_P(OffCentreImpulse, GivesLinearAndAngularVelocityOfTheRigidBodyLaw) {
    const auto& c = GetParam();
    StepWorld w;
    const Vector3 centre(1.0f, 0.5f, -2.0f);
    Rigidbody* ball = MakeBall("ball", centre);
    w.Steps(2);  // in the simulation, and asleep or not, the impulse must land
    ball->AddForceAtPosition(c.impulse, centre + c.offset, ForceMode::Impulse);
    const Vector3 v = c.impulse / kMass;
    const Vector3 spin = glm::cross(c.offset, c.impulse) / kInertia;
    ExpectNear(ball->velocity(), v, 1e-4f);
    ExpectNear(ball->angularVelocity(), spin, 1e-3f);
    w.Steps(10);  // nothing acts on a free body in zero gravity
    ExpectNear(ball->velocity(), v, 1e-4f);
    ExpectNear(ball->angularVelocity(), spin, 1e-3f);
    // The ten steps cover 0.02 s, so this relies on StepWorld's default step being 0.002. The two
    // steps before the impulse add no travel because the ball was at rest.
    ExpectNear(ball->position(), centre + v * 0.02f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Points, OffCentreImpulse,
                         ::testing::Values(ImpulseCase{"Centre", {0, 0, 0}, {0, 0, 18.6f}},
                                           ImpulseCase{"LeftSide", {0.06f, 0, -0.104f}, {0, 0, 18.6f}},
                                           ImpulseCase{"Top", {0, 0.06f, -0.104f}, {0, 0, 18.6f}},
                                           ImpulseCase{"Oblique", {0.05f, 0.04f, -0.09f}, {3, -1, 8}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rigidbody, ImpulseOnASleepingBodyIsNotLost) {
    StepWorld w(0.002f, {0, -41.2f, 0});
    // The box is 1 high and centred at -0.5, so its top is y = 0 and a ball centred at kR starts
    // in contact instead of dropping.
    MakeBox("floor", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody* ball = MakeBall("ball", {0, kR, 0});
    w.Seconds(3.0f);
    // An assert, because the rest of the test proves nothing about sleeping bodies if the ball is
    // still awake.
    ASSERT_TRUE(ball->IsSleeping());
    ball->AddForceAtPosition({0, 0, 6}, ball->position(), ForceMode::Impulse);
    EXPECT_FALSE(ball->IsSleeping());
    // Read before any further step, so friction with the floor has not yet touched the 6 / 3 = 2.
    EXPECT_NEAR(ball->velocity().z, 2.0f, 1e-4f);
    w.Steps(50);
    // 50 steps are 0.1 s, or 0.2 units at full speed; the bound of half that leaves room for
    // friction.
    EXPECT_GT(ball->position().z, 0.1f);
}

struct ModeCase {
    const char* name;
    ForceMode mode;
    Vector3 value;
    Vector3 velocityAfterOneStep;  // of a 3 kg body, step 0.01
};

class ForceModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ForceModes, ScaleByMassAndTimeAsNamed) {
    const auto& c = GetParam();
    StepWorld w(0.01f);
    Rigidbody* ball = MakeBall("ball", {0, 0, 0});
    w.Steps(1);
    ball->AddForce(c.value, c.mode);
    w.Steps(1);
    ExpectNear(ball->velocity(), c.velocityAfterOneStep, 1e-5f);
    // A force that was not cleared would add its share again here: the Force case would read 0.2
    // instead of 0.1.
    w.Steps(1);  // forces last one step only
    ExpectNear(ball->velocity(), c.velocityAfterOneStep, 1e-5f);
}

// With m = 3 and dt = 0.01: Force gives 30 / 3 · 0.01 = 0.1, Acceleration 10 · 0.01 = 0.1, Impulse
// 3 / 3 = 1, and VelocityChange is taken as it is.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         ::testing::Values(ModeCase{"Force", ForceMode::Force, {30, 0, 0}, {0.1f, 0, 0}},
                                           ModeCase{"Acceleration", ForceMode::Acceleration, {10, 0, 0}, {0.1f, 0, 0}},
                                           ModeCase{"Impulse", ForceMode::Impulse, {3, 0, 0}, {1, 0, 0}},
                                           ModeCase{"VelocityChange", ForceMode::VelocityChange, {1, 0, 0}, {1, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rigidbody, KinematicTogglingRestoresMassAndInertia) {
    StepWorld w(0.002f);
    Rigidbody* ball = MakeBall("ball", {0, 0, 0});
    w.Steps(1);
    const Vector3 inertia = ball->inertiaTensor();
    ExpectNear(inertia, Vector3(kInertia), 1e-7f);

    ball->SetIsKinematic(true);
    // The ball is at the origin, so this world point is also the offset from its centre. A
    // kinematic body must not respond, though the same impulse would give a dynamic one 2 units/s
    // along z.
    ball->AddForceAtPosition({0, 0, 6}, {0.05f, 0, -0.1f}, ForceMode::Impulse);
    w.Steps(5);
    ExpectNear(ball->velocity(), Vector3(0.0f), 1e-6f);
    // A ball thrown at the kinematic one bounces off as off a wall.
    auto bouncy = Mat(0, 1);
    ball->GetComponent<SphereCollider>()->SetMaterial(bouncy);
    // Both balls share one material, so the result does not hinge on how two different ones are
    // combined.
    Rigidbody* other = MakeBall("other", {-1, 0, 0}, bouncy);
    other->SetVelocity({4, 0, 0});
    // At 4 units/s the ball covers 2 units in this time, enough to cross the gap of less than 1
    // and be on its way back when its velocity is read.
    w.Seconds(0.5f);
    EXPECT_NEAR(other->velocity().x, -4.0f, 0.05f);
    ExpectNear(ball->position(), Vector3(0.0f), 1e-6f);

    ball->SetIsKinematic(false);
    ExpectNear(ball->inertiaTensor(), inertia, 1e-7f);
    // The first bounce sent this ball off towards -x, so it is put back to repeat the same throw
    // against a body that can now move.
    other->transform()->SetPosition({-1, 0, 0});
    other->SetVelocity({4, 0, 0});
    w.Seconds(0.5f);
    // Equal masses again: the velocities swap.
    EXPECT_NEAR(ball->velocity().x, 4.0f, 0.05f);
    EXPECT_NEAR(other->velocity().x, 0.0f, 0.05f);

    // A probe that makes a moving ball kinematic for a moment (and takes its collider away)
    // leaves it moving as before.
    const Vector3 moving = ball->velocity();
    // No step runs until the ball is dynamic again, so the velocity has to survive the switches
    // themselves.
    ball->SetIsKinematic(true);
    ball->GetComponent<Collider>()->SetEnabled(false);
    Physics::SphereCast(ball->position(), kR, {1, 0, 0}, Physics::Infinity);
    ball->GetComponent<Collider>()->SetEnabled(true);
    ball->SetIsKinematic(false);
    ExpectNear(ball->velocity(), moving, 1e-6f);

    // Clears the 4 units/s from the collision so that the impulse alone sets the velocity. The
    // spin is not reset, because a head-on hit should have left none.
    ball->SetVelocity({0, 0, 0});
    ball->AddForceAtPosition({0, 0, 6}, ball->position() + Vector3(0.05f, 0, -0.1f), ForceMode::Impulse);
    ExpectNear(ball->velocity(), {0, 0, 2}, 1e-4f);
    // r × J is (0, -0.3, 0). The impulse given earlier while kinematic had the same lever, so had
    // it been stored and applied later, the spin would not match here.
    ExpectNear(ball->angularVelocity(), glm::cross(Vector3(0.05f, 0, -0.1f), Vector3(0, 0, 6)) / kInertia, 1e-3f);
}

TEST(Rigidbody, KinematicBodyFollowsMovePositionAndPushesBalls) {
    StepWorld w(0.002f);
    Rigidbody* pusher = MakeBall("pusher", {0, 0, 0});
    pusher->SetIsKinematic(true);
    Rigidbody* ball = MakeBall("ball", {0.3f, 0, 0});
    w.Steps(1);
    for (int i = 1; i <= 100; ++i) {
        // Targets are absolute positions, 0.005 further each 0.002 s step, which makes the 2.5
        // units/s expected below and ends at 0.5, past the ball's start at 0.3.
        pusher->MovePosition({0.005f * float(i), 0, 0});
        w.Steps(1);
    }
    // The tight tolerance shows that hitting the ball does not hold the kinematic body back from
    // its target.
    EXPECT_NEAR(pusher->transform()->position().x, 0.5f, 1e-6f);
    EXPECT_GT(ball->velocity().x, 2.0f);  // hit by a body moving at 2.5 units/s
    EXPECT_FALSE(pusher->IsSleeping());
    w.Seconds(2.5f);
    EXPECT_TRUE(pusher->IsSleeping());  // left unmoved
}

struct FreezeCase {
    const char* name;
    int constraints;
    // The masks multiply the unconstrained result axis by axis, so a 0 demands that the axis gets
    // nothing and a 1 that it gets its full share.
    Vector3 velocityMask;  // 1 where the axis may move
    Vector3 spinMask;
};

class FrozenAxes : public ::testing::TestWithParam<FreezeCase> {};

TEST_P(FrozenAxes, HoldUnderGravityImpulsesAndHits) {
    using namespace RigidbodyConstraints;
    const auto& c = GetParam();
    StepWorld w(0.002f, {0, -41.2f, 0});
    // A tilted block in the ball's way: the hit pushes it up and spins it unless frozen.
    MakeBox("ramp", {0.75f, 0, 0}, {1, 1, 1}, Mat(0.5f, 0), "Default", AngleAxis(30.0f, Vec3::forward));
    Rigidbody* ball = MakeBall("ball", {0, 0, 0});
    auto* log = ball->gameObject()->AddComponent<ContactLog>();
    ball->SetConstraints(c.constraints);
    w.Steps(1);
    // The step above lets gravity add -41.2 · 0.002 = -0.0824 to y where that axis is free.
    // Zeroing it leaves the impulse as the sole source of velocity.
    ball->SetVelocity({0, 0, 0});
    // Sampled after that step, since the ball may already have dropped slightly; both the contact
    // point and the later comparisons are relative to it.
    const Vector3 start = ball->position();
    const Quaternion startRot = ball->rotation();
    const Vector3 J(4, 3, 2), r(0.05f, 0.06f, -0.07f);
    ball->AddForceAtPosition(J, start + r, ForceMode::Impulse);
    ExpectNear(ball->velocity(), J / kMass * c.velocityMask, 1e-4f);
    // r × J = (0.33, -0.38, -0.09), so each axis has a spin to lose. RotationY must drop the
    // middle one and keep the other two unchanged.
    ExpectNear(ball->angularVelocity(), glm::cross(r, J) / kInertia * c.spinMask, 1e-3f);
    w.Seconds(0.5f);
    // Proves that the ball did reach the ramp; without the hit, the checks below would cover
    // gravity and the impulse alone.
    EXPECT_EQ(log->Count("collision", "ramp"), 1);
    if (c.velocityMask.y == 0) {
        // Exact equality on purpose: a frozen axis may not drift even by rounding.
        EXPECT_EQ(ball->position().y, start.y);
    }
    if (c.spinMask == Vector3(0.0f)) {
        // q and -q are the same rotation, hence the absolute value; 1 means no turn at all.
        EXPECT_NEAR(std::fabs(glm::dot(ball->rotation(), startRot)), 1.0f, 1e-6f);
    }
    if (c.spinMask.y == 0) {
        EXPECT_EQ(ball->angularVelocity().y, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Flags, FrozenAxes,
    ::testing::Values(FreezeCase{"PositionY", RigidbodyConstraints::FreezePositionY, {1, 0, 1}, {1, 1, 1}},
                      FreezeCase{"Rotation", RigidbodyConstraints::FreezeRotation, {1, 1, 1}, {0, 0, 0}},
                      FreezeCase{"RotationY", RigidbodyConstraints::FreezeRotationY, {1, 1, 1}, {1, 0, 1}},
                      FreezeCase{"PositionYAndRotation",
                                 RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation,
                                 {1, 0, 1},
                                 {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Rigidbody, MovingTheTransformTeleportsAndKeepsVelocity) {
    StepWorld w(0.01f);
    Rigidbody* ball = MakeBall("ball", {0, 0, 0});
    ball->SetVelocity({1, 0, 0});
    w.Steps(1);
    ball->transform()->SetPosition({5, 0, 0});
    EXPECT_EQ(ball->position(), Vector3(5, 0, 0));  // the body sees it before the next step
    w.Steps(1);
    // One step of 0.01 at 1 unit/s carries on from the new place: 5 + 0.01.
    ExpectNear(ball->transform()->position(), {5.01f, 0, 0}, 1e-5f);
    // Had the jump been taken as motion, 4.99 units in one 0.01 step would read as 499 units/s.
    ExpectNear(ball->velocity(), {1, 0, 0}, 1e-6f);
}

TEST(Rigidbody, GravitySwitchAndDrag) {
    StepWorld w(0.002f, {0, -10, 0});
    Rigidbody* falling = MakeBall("falling", {0, 0, 0});
    Rigidbody* floating = MakeBall("floating", {1, 0, 0});
    floating->SetUseGravity(false);
    Rigidbody* damped = MakeBall("damped", {2, 0, 0});
    damped->SetUseGravity(false);
    damped->SetDrag(2.0f);
    damped->SetVelocity({0, 0, 1});
    w.Seconds(0.5f);
    EXPECT_NEAR(falling->velocity().y, -5.0f, 1e-3f);
    EXPECT_EQ(floating->velocity(), Vector3(0.0f));
    // Drag 2 over 0.5 s decays the speed by e^-1 ≈ 0.3679. The tolerance also admits a per-step
    // factor of 1 - 2 · 0.002, which gives 0.996^250 ≈ 0.3671.
    EXPECT_NEAR(damped->velocity().z, std::exp(-1.0f), 1e-3f);
    floating->SetUseGravity(true);
    w.Seconds(0.5f);
    // Gravity counts from the moment it is switched on: half a second gives -5, with nothing made
    // up for the time it was off.
    EXPECT_NEAR(floating->velocity().y, -5.0f, 1e-3f);
}

TEST(Rigidbody, MaxAngularVelocityClampsSpin) {
    StepWorld w(0.002f);
    Rigidbody* ball = MakeBall("ball", {0, 0, 0});
    ball->SetMaxAngularVelocity(7.0f);
    ball->SetAngularVelocity({0, 50, 0});
    w.Steps(1);
    // Checks the size of the spin after a step, not its direction: 50 rad/s has to come down to 7.
    EXPECT_NEAR(glm::length(ball->angularVelocity()), 7.0f, 1e-4f);
}

TEST(Rigidbody, DeactivatedObjectLeavesTheSimulationAndComesBackWithItsVelocity) {
    StepWorld w(0.01f);
    Rigidbody* ball = MakeBall("ball", {0, 0, 0});
    ball->SetVelocity({1, 0, 0});
    w.Steps(1);
    EXPECT_EQ(w.physics().simulatedBodyCount(), 1);
    ball->gameObject()->SetActive(false);
    w.Steps(10);
    EXPECT_EQ(w.physics().simulatedBodyCount(), 0);
    // Still where the single active step left it; ten more steps at 1 unit/s would have added 0.1.
    EXPECT_NEAR(ball->transform()->position().x, 0.01f, 1e-6f);
    ball->gameObject()->SetActive(true);
    w.Steps(1);
    EXPECT_NEAR(ball->transform()->position().x, 0.02f, 1e-6f);
    EXPECT_NEAR(ball->velocity().x, 1.0f, 1e-6f);
}

TEST(Rigidbody, ChildCollidersFormOneBodyThatMovesTogether) {
    StepWorld w(0.01f);
    GameObject* root = GameObject::Create("dumbbell");
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(2.0f);
    for (float x : {-0.5f, 0.5f}) {
        GameObject* end = GameObject::Create(x < 0 ? "left" : "right", root->transform());
        end->transform()->SetLocalPosition({x, 0, 0});
        // The spheres sit on children of the body's object, so they must find the body on their
        // parent.
        end->AddComponent<SphereCollider>()->SetRadius(0.1f);
    }
    w.Steps(1);
    EXPECT_EQ(root->transform()->Find("left")->gameObject()->GetComponent<SphereCollider>()->attachedRigidbody(), rb);
    // Two small spheres half a unit out: nearly all the inertia is m·d² about y and z.
    const Vector3 I = rb->inertiaTensor();
    // The mass of 2 is split evenly, 1 per sphere. About y that is 2 · 0.5² + 2 · 0.4 · 0.1² =
    // 0.508, and about x, the line through both centres, just 0.008.
    EXPECT_NEAR(I.y, 2.0f * 0.25f + 2.0f * 0.4f * 0.01f, 1e-5f);
    EXPECT_NEAR(I.x, 2.0f * 0.4f * 0.01f, 1e-5f);
    rb->SetAngularVelocity({0, 1, 0});
    w.Steps(100);
    // Turned by 1 rad about y: the right end is where a rotation of (0.5, 0, 0) puts it.
    const Vector3 right = root->transform()->Find("right")->position();
    // A positive turn about y takes +x towards -z, so the end lands near (0.270, 0, -0.421).
    ExpectNear(right, {0.5f * std::cos(1.0f), 0, -0.5f * std::sin(1.0f)}, 1e-3f);
}

}  // namespace

namespace {

// A collider is static until a body is added to its object, and static again once it is gone.
TEST(Rigidbody, AddingAndDestroyingABodyMovesItsCollidersBetweenStaticAndDynamic) {
    StepWorld w(0.002f, {0, -10, 0});
    GameObject* go = GameObject::Create("crate");
    go->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    w.Seconds(0.1f);
    EXPECT_EQ(go->transform()->position().y, 0.0f);
    auto* rb = go->AddComponent<Rigidbody>();
    EXPECT_EQ(go->GetComponent<Collider>()->attachedRigidbody(), rb);
    w.Seconds(0.1f);
    // Free fall for 0.1 s is ½ · 10 · 0.1² = 0.05; the bound leaves some slack for stepping.
    EXPECT_LT(go->transform()->position().y, -0.04f);
    Destroy(rb);
    w.Steps(1);  // gone at the end of that frame
    // Read after the step in which the body goes away, as the crate may still move during it.
    const float y = go->transform()->position().y;
    w.Seconds(0.1f);
    EXPECT_EQ(go->transform()->position().y, y);
    EXPECT_EQ(go->GetComponent<Collider>()->attachedRigidbody(), nullptr);
    // The ray starts 1 above the crate's centre, outside its half height of 0.1, and points
    // straight down at it.
    EXPECT_TRUE(Physics::Raycast({0, y + 1, 0}, {0, -1, 0}));  // still there, as a static box
}

}  // namespace
