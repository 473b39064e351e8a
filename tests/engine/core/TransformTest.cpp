/*
 * Checks the geometry and hierarchy of transforms, and the seeded random numbers. Most tests build
 * small parent chains in a fresh headless world and compare poses within a tolerance. The cache
 * test instead compares raw bytes between twin chains that receive the same moves but are read in
 * a different order. Objects destroyed there are released by stepping the world, so each trial
 * ends with a frame. The random number test stands apart from the fixture and makes no world.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

// The tolerance applies to each component on its own, not to the distance between the two points.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so this world exists before the body creates
    // objects and no object carries over to the next test.
    testsupport::HeadlessWorld hw;
};

TEST_F(TransformTest, PositiveRotationAboutUpTurnsForwardTowardsRight) {
    // The table camera shows +x right and +z up; +angle about +y is clockwise on that screen.
    Transform* t = GameObject::Create("cue")->transform();
    // A quarter turn takes forward (0, 0, 1) to (1, 0, 0) and right (1, 0, 0) to (0, 0, -1), which
    // is back.
    t->SetRotation(AngleAxis(90, Vec3::up));
    ExpectNear(t->forward(), Vec3::right);
    ExpectNear(t->right(), Vec3::back);
    t->SetEulerAngles({0, 30, 0});
    // Forward turned by 30 degrees is (sin 30, 0, cos 30), that is 0.5 and about 0.866.
    ExpectNear(t->forward(), {0.5f, 0, std::sqrt(3.0f) / 2});
    ExpectNear(t->eulerAngles(), {0, 30, 0});
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    Transform* t = GameObject::Create("t")->transform();
    for (Vector3 e : {Vector3(10, 20, 30), Vector3(80, 200, 300), Vector3(0, 359, 1), Vector3(45, 0, 90)}) {
        t->SetEulerAngles(e);
        const Quaternion q = t->rotation();
        t->SetEulerAngles(t->eulerAngles());
        // Different angle triples can describe one rotation, so the quaternions are compared and
        // not the angles. q and -q are also the same rotation, hence the absolute value of the dot
        // product.
        EXPECT_NEAR(std::fabs(glm::dot(q, t->rotation())), 1.0f, 1e-5f);
    }
}

TEST_F(TransformTest, ChildFollowsParentAndSetParentKeepsOrResetsTheWorldPose) {
    Transform* parent = GameObject::Create("p")->transform();
    parent->SetPosition({1, 0, 0});
    parent->SetRotation(AngleAxis(90, Vec3::up));
    parent->SetLocalScale({2, 2, 2});
    Transform* child = GameObject::Create("c", parent)->transform();
    child->SetLocalPosition({0, 0, 1});
    ExpectNear(child->position(), {3, 0, 0});  // forward of the parent is +x, scaled by 2
    ExpectNear(parent->InverseTransformPoint(child->position()), {0, 0, 1});

    Transform* other = GameObject::Create("o")->transform();
    other->SetPosition({5, 5, 5});
    // Keeping the world pose rewrites the local one. The offset (4, 5, 5) from the parent, turned
    // back by 90 degrees and halved by the scale, becomes the local position (-2.5, 2.5, 2).
    other->SetParent(parent, true);
    ExpectNear(other->position(), {5, 5, 5});
    // Without keeping the pose the local numbers stay as they are, and with no parent they are the
    // world position, so the object jumps.
    other->SetParent(nullptr, false);
    ExpectNear(other->position(), other->localPosition());

    // The child keeps its local offset and takes a new world position from its new parent.
    child->SetParent(other, false);
    ExpectNear(child->localPosition(), {0, 0, 1});
    EXPECT_EQ(parent->childCount(), 0);  // both moved away
}

TEST_F(TransformTest, RotateAroundAndSiblingOrder) {
    Transform* t = GameObject::Create("t")->transform();
    t->SetPosition({1, 0, 0});
    // The position swings about the origin and the object turns with it, so both the place and the
    // forward direction change.
    t->RotateAround({0, 0, 0}, Vec3::up, 90);
    ExpectNear(t->position(), {0, 0, -1});
    ExpectNear(t->forward(), Vec3::right);

    Transform* p = GameObject::Create("p")->transform();
    Transform* a = GameObject::Create("a", p)->transform();
    Transform* b = GameObject::Create("b", p)->transform();
    Transform* c = GameObject::Create("c", p)->transform();
    // The order becomes c, a, b, so a has index 1. Moving a to the end then gives c, b, a, with b
    // at index 1.
    c->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), c);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    a->SetAsLastSibling();
    EXPECT_EQ(p->GetChild(1), b);
    EXPECT_EQ(p->Find("a"), a);
    b->SetParent(a);
    EXPECT_EQ(p->Find("a/b"), b);
    a->SetParent(b);  // would make a cycle: refused
    EXPECT_EQ(a->parent(), p);
}

// The world pose is cached in parts (position, rotation, matrix, inverse), each worked out on its
// own first read. Physics and the rules compare positions exactly, so a position read alone must
// equal the matrix's last column bit for bit, and every part must follow a move of any parent.
TEST_F(TransformTest, WorldPartsReadAloneMatchTheWholeMatrixBitForBit) {
    // The fixed seed makes a failing trial repeat on the next run.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-3.0f, 3.0f);
    // Some coordinates exactly zero, of either sign.
    auto coord = [&] {
        switch (rng() % 4) {
            case 0: return 0.0f;
            case 1: return -0.0f;
            default: return u(rng);
        }
    };
    auto pose = [&](Transform* t) {
        t->SetLocalPosition({coord(), coord(), coord()});
        // The angles lie within 180 degrees either way. The scale is uniform and between 0.5 and
        // 3.5, never zero, so the matrix can be inverted.
        t->SetLocalRotation(QuatFromEuler({u(rng) * 60, u(rng) * 60, u(rng) * 60}));
        t->SetLocalScale(Vector3(0.5f + std::fabs(u(rng))));
    };
    // Comparing bytes tells 0.0 from -0.0, which the == operator would call equal.
    auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; };
    for (int trial = 0; trial < 200; ++trial) {
        // Twin chains: one answers through the whole matrix, the other part by part.
        Transform* whole[3];
        Transform* parts[3];
        // Each object is the child of the one before it, so index 2 is the leaf whose world pose
        // depends on all three.
        for (int i = 0; i < 3; ++i) {
            whole[i] = GameObject::Create("w", i ? whole[i - 1] : nullptr)->transform();
            parts[i] = GameObject::Create("p", i ? parts[i - 1] : nullptr)->transform();
        }
        for (int move = 0; move < 3; ++move) {
            // The first move poses the whole chain. Later ones move a single level, so values
            // already cached in the leaf must be dropped even when only an ancestor changed.
            const int which = move == 0 ? 2 : static_cast<int>(rng() % 3);  // then any of the chain
            const uint32_t seed = rng();
            for (Transform** chain : {whole, parts}) {
                // Seeding again before each chain gives both twins the same poses. Without it the
                // second chain would draw other numbers.
                rng.seed(seed);
                for (int i = move == 0 ? 0 : which; i <= (move == 0 ? 2 : which); ++i) pose(chain[i]);
            }
            // This chain works out its matrix first, while its twin is asked for its position
            // before its matrix. The order of the reads is what the test is about.
            const Matrix4 m = whole[2]->localToWorldMatrix();
            const Vector3 probe(u(rng), u(rng), u(rng));
            ASSERT_TRUE(same(parts[2]->position(), Vector3(m[3]))) << "trial " << trial << " move " << move;
            ASSERT_TRUE(same(parts[2]->rotation(), whole[2]->rotation()));
            ASSERT_TRUE(same(parts[2]->InverseTransformPoint(probe), Vector3(glm::inverse(m) * Vector4(probe, 1.0f))));
            ASSERT_TRUE(same(parts[2]->localToWorldMatrix(), m));
            ASSERT_TRUE(same(whole[2]->position(), Vector3(m[3])));
        }
        for (int i = 2; i >= 0; --i) {
            Destroy(whole[i]->gameObject());
            Destroy(parts[i]->gameObject());
        }
        // Destruction takes effect at the end of a frame, so without this step the six objects of
        // every trial would pile up.
        hw.Step();
    }
}

TEST(Random, SeededRunsRepeatAndRangesHoldTheirBounds) {
    Random::InitState(42);
    std::vector<float> first;
    for (int i = 0; i < 5; ++i) first.push_back(Random::value());
    Random::InitState(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::value(), first[i]);

    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        const int r = Random::Range(2, 5);
        ASSERT_GE(r, 2);
        ASSERT_LT(r, 5) << "the integer range excludes its maximum";
        // With three possible values and 2000 draws, missing the minimum by chance is practically
        // impossible.
        sawMin |= r == 2;
        const float f = Random::Range(-1.5f, 1.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 1.5f);
        ASSERT_LE(SqrMagnitude(Random::insideUnitSphere()), 1.0f);
        ASSERT_NEAR(Magnitude(Random::onUnitSphere()), 1.0f, 1e-5f);
    }
    EXPECT_TRUE(sawMin);
    // An empty range returns its bound.
    EXPECT_EQ(Random::Range(3, 3), 3);
}

}  // namespace
