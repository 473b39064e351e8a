// Named layers, masks, and which layers collide.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsScene.h"

using namespace physicstest;

namespace {

TEST(LayerMask, NamesNumbersAndMasks) {
    struct Case {
        const char* name;
        int layer;
    };
    // The engine's own names are there from the start.
    for (const Case& c : {Case{"Default", 0}, Case{"TransparentFX", 1}, Case{"Ignore Raycast", 2}, Case{"Water", 4},
                          Case{"UI", 5}}) {
        EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
        EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
    }
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    // Names a game gives its layers.
    RegisterTestLayers();
    for (const Case& c : {Case{"Ball", 8}, Case{"WhiteBall", 9}, Case{"Outline", 10}, Case{"Table", 11}, Case{"Pocket", 12},
                          Case{"Trigger", 13}}) {
        EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
        EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
    }
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    // Unnamed layers read back as an empty string, yet looking up an empty string must not find
    // one of them.
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(31), "");
    // Layers run from 0 to 31, one bit each in a 32-bit mask. Number 32 is out of range and gives
    // the same empty name as an unnamed layer.
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::GetMask("Ball", "WhiteBall"), (1 << 8) | (1 << 9));
    // An unknown name adds no bit to the mask; the names beside it still count.
    EXPECT_EQ(LayerMask::GetMask("Outline", "NoSuchLayer"), 1 << 10);
    EXPECT_EQ(LayerMask::GetMask({"Default"}), 1);

    EXPECT_TRUE(LayerMask::SetLayerName(20, "Rack"));
    EXPECT_EQ(LayerMask::NameToLayer("Rack"), 20);
    EXPECT_TRUE(LayerMask::SetLayerName(21, "Rack"));  // a name names one layer
    EXPECT_EQ(LayerMask::NameToLayer("Rack"), 21);
    EXPECT_EQ(LayerMask::LayerToName(20), "");
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Nope"));
}

TEST(LayerCollision, IgnoredLayersPassThroughUntilRestored) {
    StepWorld w(0.002f);
    const int ball = LayerMask::NameToLayer("Ball"), white = LayerMask::NameToLayer("WhiteBall");
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(ball, white));
    Physics::IgnoreLayerCollision(white, ball);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(ball, white));  // symmetric
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(ball, ball));

    Rigidbody* cue = MakeBall("cue", {0, 0, 0}, nullptr, "WhiteBall");
    Rigidbody* obj = MakeBall("obj", {1, 0, 0});
    Rigidbody* other = MakeBall("other", {3, 0, 0});
    auto* log = cue->gameObject()->AddComponent<ContactLog>();
    cue->SetVelocity({4, 0, 0});
    // At 4 units per second the cue covers up to 1.6 units in 0.4 s, beyond obj at 1 and short of
    // other at 3. The limit of 1.2 leaves room for some slowing.
    w.Seconds(0.4f);
    EXPECT_GT(cue->position().x, 1.2f);  // straight through "obj"
    EXPECT_EQ(log->Count("collision"), 0);
    EXPECT_EQ(obj->velocity(), Vector3(0.0f));

    // The cue is past obj by now, so restoring collisions matters only for its meeting with other.
    // Another 0.4 s at full speed would take it to 3.2, enough to reach the ball at 3.
    Physics::IgnoreLayerCollision(white, ball, false);
    w.Seconds(0.4f);
    EXPECT_EQ(log->Count("collision", "other"), 1);
    EXPECT_GT(other->velocity().x, 1.0f);
}

TEST(LayerCollision, ChangingAnObjectsLayerRefiltersItsPairs) {
    StepWorld w(0.002f);
    Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Trigger"), LayerMask::NameToLayer("Ball"));
    Rigidbody* a = MakeBall("a", {0, 0, 0});
    Rigidbody* b = MakeBall("b", {1, 0, 0});
    // This step runs while b still has its first layer, so the change below has to act on a body
    // already in the world and not on a newly added one.
    w.Steps(1);
    b->gameObject()->SetLayer(LayerMask::NameToLayer("Trigger"));
    a->SetVelocity({4, 0, 0});
    w.Seconds(0.5f);
    EXPECT_GT(a->position().x, 1.5f);
    // Exactly zero, since even a light touch would leave b with some speed.
    EXPECT_EQ(b->velocity(), Vector3(0.0f));
}

}  // namespace
