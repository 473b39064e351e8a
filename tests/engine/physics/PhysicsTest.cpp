// Ray and sphere casts, overlaps and layer filtering against the world as it is now.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/PhysicsScene.h"

using namespace physicstest;

namespace {

// Along +x from the origin: ball "b1" (Ball) at 1, "cue" (WhiteBall) at 2, "b3" (Ball) at 3,
// a cushion box (Outline) whose face is at 4.
class CastScene : public ::testing::Test {
protected:
    // The world `w` is a member, so it is built before SetUp runs and the layers exist when the
    // objects ask for them. With radius 0.12 the balls' near surfaces lie at 0.88, 1.88 and 2.88.
    void SetUp() override {
        MakeBall("b1", {1, 0, 0});
        MakeBall("cue", {2, 0, 0}, nullptr, "WhiteBall");
        MakeBall("b3", {3, 0, 0});
        MakeBox("cushion", {4.5f, 0, 0}, {1, 1, 1}, nullptr, "Outline");
    }
    StepWorld w;
};

struct MaskCase {
    const char* name;
    std::vector<const char*> layers;
    float radius;  // 0: a ray
    float maxDistance;
    const char* expected;  // nullptr: no hit
    float distance;
};

class CastMask : public CastScene, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(CastMask, HitsTheNearestColliderOfTheMask) {
    const auto& c = GetParam();
    int mask = 0;
    for (const char* l : c.layers) mask |= LayerMask::GetMask(l);
    RaycastHit hit;
    const bool got = c.radius > 0 ? Physics::SphereCast({0, 0, 0}, c.radius, {1, 0, 0}, hit, c.maxDistance, mask)
                                  : Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, c.maxDistance, mask);
    ASSERT_EQ(got, c.expected != nullptr);
    if (!got) return;
    EXPECT_EQ(hit.collider->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-5f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
    EXPECT_EQ(hit.transform, hit.collider->transform());
    EXPECT_EQ(hit.rigidbody, hit.collider->attachedRigidbody());
}

// Sphere distances run to where the centre stops, so the sphere's own radius comes off too: 2 -
// 0.12 - 0.117 = 1.763 for the cue. RayTooShort needs 0.88 and gets 0.8; SphereJustShort needs 1 -
// 0.12 - 0.1 = 0.78 and gets 0.77. RayBallOrOutline names the farther layer first and still
// expects b1.
INSTANTIATE_TEST_SUITE_P(
    Masks, CastMask,
    ::testing::Values(MaskCase{"RayBall", {"Ball"}, 0, Physics::Infinity, "b1", 1 - kR},
                      MaskCase{"RayWhiteBall", {"WhiteBall"}, 0, Physics::Infinity, "cue", 2 - kR},
                      MaskCase{"RayOutline", {"Outline"}, 0, Physics::Infinity, "cushion", 4},
                      MaskCase{"RayBallOrOutline", {"Outline", "Ball"}, 0, Physics::Infinity, "b1", 1 - kR},
                      MaskCase{"RayOtherLayer", {"Table"}, 0, Physics::Infinity, nullptr, 0},
                      MaskCase{"RayTooShort", {"Ball"}, 0, 0.8f, nullptr, 0},
                      MaskCase{"SphereWhiteBall", {"WhiteBall"}, 0.117f, 1000, "cue", 2 - kR - 0.117f},
                      MaskCase{"SphereOutline", {"Outline"}, 0.12f, Physics::Infinity, "cushion", 3.88f},
                      MaskCase{"SphereJustShort", {"Ball"}, 0.1f, 0.77f, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CastScene, AllHitsComeSortedByDistance) {
    auto hits = Physics::RaycastAll({0, 0, 0}, {1, 0, 0});
    ASSERT_EQ(hits.size(), 4u);
    const char* order[] = {"b1", "cue", "b3", "cushion"};
    for (size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(hits[i].collider->name(), order[i]);
    // With the sphere's 0.05 taken off, b1 is met at 0.83 and b3 at 2.83, beyond the 2.5 limit;
    // the cue ball is within reach but on another layer.
    auto balls = Physics::SphereCastAll({0, 0, 0}, 0.05f, {1, 0, 0}, 2.5f, LayerMask::GetMask("Ball"));
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(balls[0].collider->name(), "b1");
}

TEST_F(CastScene, SphereCastAllReportsWhatItStartsInsideAtZeroButTheFirstHitSkipsIt) {
    const Vector3 from(1, 0, 0);  // b1's centre, as the opponent sweeps a ball towards a pocket
    auto hits = Physics::SphereCastAll(from, kR, {1, 0, 0}, 3.0f, LayerMask::GetMask("Ball", "Outline"));
    // These are b1, b3 and the cushion; the cue ball's layer isn't in the mask. The cushion is met
    // at 4 - 1 - 0.12 = 2.88, just inside the 3.0 limit.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->name(), "b1");
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-6f);
    EXPECT_EQ(hits[1].collider->name(), "b3");
    EXPECT_NEAR(hits[1].distance, 2 - 2 * kR, 1e-5f);
    RaycastHit first;
    ASSERT_TRUE(Physics::SphereCast(from, kR, {1, 0, 0}, first, 3.0f, LayerMask::GetMask("Ball")));
    EXPECT_EQ(first.collider->name(), "b3");
    // A ray starting inside a ball does not see that ball.
    ASSERT_TRUE(Physics::Raycast(from, {1, 0, 0}, first, 10, LayerMask::GetMask("Ball")));
    EXPECT_EQ(first.collider->name(), "b3");
}

// A ball lying exactly on the cloth, swept along it with its own radius (how the opponent looks
// for the cushion behind a ball): the cloth it touches is where it starts, not something it meets.
TEST(PhysicsQueries, ASweepAlongTheSurfaceItTouchesMeetsWhatLiesAhead) {
    StepWorld w;
    MakeBox("cloth", {0, -0.5f, 0}, {20, 1, 20}, nullptr, "Table");
    MakeBox("cushion", {3.5f, 0.5f, 0}, {1, 1, 4}, nullptr, "Outline");
    // The cloth's top is at y = 0, so the sphere either touches it exactly or hangs 0.00005 above
    // it. Both must count as touching: the full list has the cloth at distance 0, and the single
    // cast passes over it.
    for (float lift : {0.0f, 0.00005f}) {
        const Vector3 centre(0, kR + lift, 0);
        RaycastHit hit;
        ASSERT_TRUE(Physics::SphereCast(centre, kR, {1, 0, 0}, hit)) << lift;
        EXPECT_EQ(hit.collider->name(), "cushion") << lift;
        EXPECT_NEAR(hit.distance, 3 - kR, 1e-5f);
        auto all = Physics::SphereCastAll(centre, kR, {1, 0, 0});
        ASSERT_EQ(all.size(), 2u) << lift;
        EXPECT_EQ(all[0].collider->name(), "cloth");
        EXPECT_EQ(all[0].distance, 0.0f);
        EXPECT_EQ(all[1].collider->name(), "cushion");
    }
    // Clearly above the cloth it is not touched at all.
    EXPECT_EQ(Physics::SphereCastAll({0, kR + 0.01f, 0}, kR, {1, 0, 0}).size(), 1u);
}

TEST_F(CastScene, CastsSeeBodiesMovedAndCollidersSwitchedThisFrame) {
    GameObject* b1 = GameObject::Find("b1");
    GameObject* b3 = GameObject::Find("b3");
    const int balls = LayerMask::GetMask("Ball");
    RaycastHit hit;
    // The step comes first, so the world has already run with the old state; the changes that
    // follow must show in the casts without another step.
    w.Steps(1);
    b1->transform()->SetPosition({0.5f, 0, 0});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::Infinity, balls));
    EXPECT_NEAR(hit.distance, 0.5f - kR, 1e-6f);
    b1->GetComponent<Collider>()->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::Infinity, balls));
    EXPECT_EQ(hit.collider->name(), "b3");
    b3->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, Physics::Infinity, balls));
    b1->GetComponent<Collider>()->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::Infinity, balls));
    EXPECT_EQ(hit.collider->name(), "b1");
    // A body moving under its own velocity is seen where the last step left it.
    b1->GetComponent<Rigidbody>()->SetVelocity({0, 0, 10});
    // Ten steps of 0.002 at speed 10 carry the ball about 0.2 along z, more than its radius of
    // 0.12, so the ray at z = 0 misses it and the one at z = 0.2 meets it.
    w.Steps(10);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, Physics::Infinity, balls));
    ASSERT_TRUE(Physics::Raycast({0, 0, 0.2f}, {1, 0, 0}, hit, Physics::Infinity, balls));
    EXPECT_EQ(hit.collider->name(), "b1");
}

TEST_F(CastScene, TriggersAreSkippedUnlessAsked) {
    // The zone spans x from 0.4 to 0.6, in front of b1's surface at 0.88, so a ray that counts
    // triggers stops here first.
    BoxCollider* zone = MakeBox("zone", {0.5f, 0, 0}, {0.2f, 1, 1});
    zone->SetIsTrigger(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "b1");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::Infinity, Physics::AllLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->name(), "zone");
    Physics::SetQueriesHitTriggers(true);
    EXPECT_EQ(Physics::OverlapSphere({0.5f, 0, 0}, 0.01f).size(), 1u);
}

TEST_F(CastScene, OverlapSphereListsTouchedCollidersOfTheMaskInCreationOrder) {
    auto all = Physics::OverlapSphere({1.5f, 0, 0}, 0.4f);
    // Both balls are equally far from the sphere's centre, so distance can't order them; the
    // expected order is that of their creation in SetUp.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->name(), "b1");
    EXPECT_EQ(all[1]->name(), "cue");
    EXPECT_EQ(Physics::OverlapSphere({1.5f, 0, 0}, 0.4f, LayerMask::GetMask("WhiteBall")).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere({1.5f, 0, 0}, 0.37f).empty());  // the gap is 0.38 to each
    EXPECT_TRUE(Physics::CheckSphere({3.9f, 0.4f, 0.4f}, 0.11f, LayerMask::GetMask("Outline")));
}

// One sphere cast along +x, where radius 0 stands for a ray. The first letter of `name` matters: G
// aims the cast at the ball, any other letter at the box.
struct ShapeCase {
    const char* name;
    Quaternion rotation;  // of a unit box centred at (4, 0, 0)
    Vector3 origin;
    float radius;
    float distance;
    Vector3 normal;
};

class CastShapes : public ::testing::TestWithParam<ShapeCase> {};

// Faces, edges and corners of turned boxes, and grazing balls, against independent geometry.
TEST_P(CastShapes, MeetTheExactSurface) {
    const auto& c = GetParam();
    StepWorld w;
    MakeBox("box", {4, 0, 0}, {1, 1, 1}, nullptr, "Default", c.rotation);
    MakeBall("ball", {1, 0, 0});
    // The ball at x = 1 stands in front of the box at x = 4, so the box cases must mask it out, or
    // casts along the axis would end on the ball.
    const int mask = c.name[0] == 'G' ? LayerMask::GetMask("Ball") : LayerMask::GetMask("Default");
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(c.origin, c.radius, {1, 0, 0}, hit, Physics::Infinity, mask));
    EXPECT_NEAR(hit.distance, c.distance, 1e-5f);
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f);
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f);
    EXPECT_NEAR(hit.normal.z, c.normal.z, 1e-4f);
    // The hit point lies on the surface, one radius from where the sphere's centre stopped.
    const Vector3 centre = c.origin + Vector3(hit.distance, 0, 0);
    EXPECT_NEAR(glm::length(hit.point - centre), c.radius, 1e-4f);
}

const float kHalfDiag = 0.5f * std::sqrt(2.0f), kHalfCube = 0.5f * std::sqrt(3.0f);
// How far before the ball's centre the swept centre stops in GrazedBall: at the touch the centres
// are 0.12 + 0.1 = 0.22 apart and 0.2 of that is sideways, which leaves sqrt(0.0484 - 0.04), about
// 0.0917, along x.
const float kGraze = std::sqrt(0.22f * 0.22f - 0.2f * 0.2f);

// The turned face crosses the axis 0.5 / cos 30°, about 0.577, before the box's centre. Corner
// turns a cube diagonal onto -x, giving 4 - 0.866 - 0.1 = 3.034. BoxEdgeGrazed runs 0.05 outside
// the side at z = 0.5, so the 0.1 sphere meets the edge about 0.0866 before x = 3.5, and its
// normal has z = 0.05 / 0.1 = 0.5.
INSTANTIATE_TEST_SUITE_P(
    Geometry, CastShapes,
    ::testing::Values(
        ShapeCase{"Face", Quaternion(1, 0, 0, 0), {0, 0.3f, 0.2f}, 0.1f, 3.4f, {-1, 0, 0}},
        ShapeCase{"RayOnTurnedFace", AngleAxis(30, Vec3::up), {0, 0, 0}, 0.0f,
                  4 - 0.5f / std::cos(30 * Mathf::Deg2Rad), {-std::cos(30 * Mathf::Deg2Rad), 0, std::sin(30 * Mathf::Deg2Rad)}},
        ShapeCase{"Edge", AngleAxis(45, Vec3::up), {0, 0, 0}, 0.1f, 4 - kHalfDiag - 0.1f, {-1, 0, 0}},
        ShapeCase{"Corner", glm::rotation(glm::normalize(Vector3(-1, -1, -1)), Vector3(-1, 0, 0)), {0, 0, 0}, 0.1f,
                  4 - kHalfCube - 0.1f, {-1, 0, 0}},
        ShapeCase{"BoxEdgeGrazed", Quaternion(1, 0, 0, 0), {0, 0, 0.55f}, 0.1f,
                  3.5f - std::sqrt(0.01f - 0.05f * 0.05f), {-std::sqrt(0.01f - 0.0025f) / 0.1f, 0, 0.5f}},
        ShapeCase{"GrazedBall", Quaternion(1, 0, 0, 0), {0, 0, 0.2f}, 0.1f, 1 - kGraze, {-kGraze / 0.22f, 0, 0.2f / 0.22f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsQueries, ScaleAppliesToCollidersInCastsAndContacts) {
    StepWorld w(0.002f, {0, -10, 0});
    GameObject* floor = MakeBox("floor", {0, -0.25f, 0}, {1, 1, 1})->gameObject();
    // Halves the unit box's height about its centre, which puts the top at -0.25 + 0.25 = 0 and
    // the underside at -0.5.
    floor->transform()->SetLocalScale({10, 0.5f, 10});
    Rigidbody* ball = MakeBall("big", {0, 1, 0}, nullptr, "Ball", 0.5f);
    ball->transform()->SetLocalScale({0.5f, 0.4f, 0.3f});  // the largest factor scales a sphere
    // The ball's radius becomes 0.5 · 0.5 = 0.25, so it drops 0.75 from y = 1. At gravity 10 that
    // takes about 0.39 s, and the rest of the second lets it settle.
    w.Seconds(1.0f);
    EXPECT_NEAR(ball->position().y, 0.25f, 2e-3f);
    RaycastHit hit;
    // Only the scaled floor reaches z = 3: it runs out to 5, the unscaled box to 0.5.
    ASSERT_TRUE(Physics::Raycast({0, -1, 3}, {0, 1, 0}, hit));
    EXPECT_NEAR(hit.point.y, -0.5f, 1e-5f);
    EXPECT_NEAR(ball->GetComponent<Collider>()->bounds().extents.x, 0.25f, 1e-5f);
}

TEST(PhysicsQueries, ChildColliderOfABodyIsCastAgainstWhereTheBodyIs) {
    StepWorld w(0.01f);
    GameObject* root = GameObject::Create("cart");
    auto* rb = root->AddComponent<Rigidbody>();
    GameObject* bumper = GameObject::Create("bumper", root->transform());
    bumper->transform()->SetLocalPosition({0, 0, 1});
    // The cart itself has no collider; the bumper is its only one, so a hit must name the child as
    // the collider and the parent's rigidbody as the body.
    bumper->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    rb->SetVelocity({1, 0, 0});
    // 100 steps of 0.01 at speed 1 take the cart to x = 1, where the ray runs. The ray meets the
    // bumper's face at z = 1 - 0.1 = 0.9, which is 5.9 from its start at z = -5.
    w.Steps(100);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 0, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_EQ(hit.collider->name(), "bumper");
    EXPECT_NEAR(hit.distance, 5.9f, 1e-4f);
}

}  // namespace

namespace {

// Two boxes on one object under a parent: moving the parent moves both, for casts and for balls.
TEST(PhysicsQueries, StaticCollidersFollowAMovedParent) {
    StepWorld w(0.002f);
    GameObject* table = GameObject::Create("Table");
    GameObject* rails = GameObject::Create("Rails", table->transform());
    auto* near = rails->AddComponent<BoxCollider>();
    near->SetCenter({1, 0, 0});
    near->SetSize({0.2f, 1, 1});
    auto* far = rails->AddComponent<BoxCollider>();
    far->SetCenter({2, 0, 0});
    far->SetSize({0.2f, 1, 1});
    w.Steps(1);
    table->transform()->SetPosition({0, 0, 5});
    auto hits = Physics::RaycastAll({-1, 0, 5}, {1, 0, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NEAR(hits[0].distance, 1.9f, 1e-5f);
    EXPECT_NEAR(hits[1].distance, 2.9f, 1e-5f);
    EXPECT_FALSE(Physics::Raycast({-1, 0, 0}, {1, 0, 0}));
    Rigidbody* ball = MakeBall("ball", {0, 0, 5});
    ball->SetVelocity({3, 0, 0});
    // The near box's face is at x = 0.9, so the ball touches it with its centre at 0.78, after
    // 0.26 s at speed 3; 0.3 s covers the hit.
    w.Seconds(0.3f);
    // Stopped dead (no bounciness) against the near box, where it now is.
    EXPECT_NEAR(ball->position().x, 0.9f - kR, 2e-3f);
}

}  // namespace
