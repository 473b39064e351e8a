/*
 * Follows a single particle burst from its first frame to its own removal, reading the draw items
 * it would hand to a camera instead of rendering them.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

TEST(ParticleBurstTest, BurstsOnStartFliesOutFadesAndCleansUp) {
    testsupport::HeadlessWorld hw;
    GameObject* camGo = GameObject::Create("Cam");
    auto* cam = camGo->AddComponent<Camera>();
    GameObject* go = GameObject::Create("Sparks");
    go->transform()->SetPosition({1, 0, 2});
    auto* p = go->AddComponent<ParticleBurst>();
    // Set before the first step, because that is when the burst starts and emits its particles.
    p->count = 12;
    p->lifetime = 0.5f;
    p->flattenToPlane = true;
    p->gravity = Vector3(0.0f);
    p->destroyWhenDone = true;
    hw.Step();
    EXPECT_EQ(p->aliveCount(), 12);
    hw.Step(6);
    std::vector<DrawItem> items;
    p->CollectDraws(*cam, items);
    ASSERT_EQ(items.size(), 12u);
    for (const DrawItem& d : items) {
        // The fourth column of a glm matrix holds the translation, here the particle's world
        // position.
        const Vector3 pos(d.model[3]);
        EXPECT_NEAR(pos.y, 0.0f, 1e-5f);                         // kept on the cloth's plane
        EXPECT_GT(glm::distance(pos, Vector3(1, 0, 2)), 0.05f);  // moved out from the centre
        EXPECT_TRUE(d.billboard);
        EXPECT_LT(d.tint.a, 1.0f);                               // fading towards the end colour
    }
    // A handle turns false once its object is destroyed, whereas the raw pointer would be left
    // dangling.
    Handle<GameObject> h(go);
    hw.RunSeconds(0.6f);
    EXPECT_FALSE(h);  // destroyed once every particle died
}

}  // namespace
