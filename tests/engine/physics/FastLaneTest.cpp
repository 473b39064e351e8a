// Balls alone on the cloth are stepped outside Bullet's pipeline (the fast lane); they must move
// as Bullet moves them, bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "tests/engine/physics/TableScene.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace engine;

struct Shot {
    const char* name;
    Vector3 at, v, w;
    bool alone;  // touches nothing but the cloth all the way
    bool ramp = false;  // on a slope instead (as a pocket's ramp): Bullet's all the way
    bool seamed = false;  // on a cloth of three pieces, over or beside their seams
};

struct Track {
    std::vector<std::vector<float>> states;  // pose and velocities after every step
    int64_t fastSteps = 0;
};

Track Roll(const Shot& s, bool fastLane, int steps) {
    testsupport::HeadlessWorld hw(0.002f);
    tablescene::Table table;
    hw.LoadScene(0, [&] { table = tablescene::Build(false, s.seamed); });
    PhysicsWorld* physics = PhysicsWorld::Current();
    physics->SetSphereFastLane(fastLane);
    for (size_t i = 1; i < table.balls.size(); ++i) table.balls[i]->gameObject()->SetActive(false);
    if (s.ramp) {
        // A long gentle slope under the table.
        GameObject* go = GameObject::Create("Ramp");
        go->SetLayer(LayerMask::NameToLayer("Table"));
        go->transform()->SetPosition({0, -2, 0});
        go->transform()->SetRotation(AngleAxis(3.0f, Vector3(1, 0, 0)));
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize({2, 0.1f, 14});
        box->SetMaterial(PhysicMaterial::Create("ramp", 0.3f, 0.2f));
        box->SetContactOffset(1e-4f);
        hw.Step(1);
    }
    Rigidbody* b = table.cue();
    b->transform()->SetPosition(s.at);
    b->SetVelocity(s.v);
    b->SetAngularVelocity(s.w);
    Track out;
    for (int i = 0; i < steps; ++i) {
        hw.Step(1);
        const Vector3 p = b->position(), v = b->velocity(), w = b->angularVelocity();
        const Quaternion q = b->rotation();
        out.states.push_back({p.x, p.y, p.z, q.w, q.x, q.y, q.z, v.x, v.y, v.z, w.x, w.y, w.z});
    }
    out.fastSteps = physics->fastLaneBodySteps();
    return out;
}

TEST(FastLane, ABallMovesAsBulletMovesItWhetherAloneOnTheClothOrMeetingACushion) {
    const float R = tablescene::kR;
    const Shot shots[] = {
        {"rolling", {-3, R, 0}, {2, 0, 0.3f}, Vector3(0.3f, 0, -2) / R, true},
        {"sliding with side spin", {-3, R, 0.5f}, {3, 0, 0}, {0, 15, 0}, true},
        {"drawing back", {-3, R, -0.5f}, {4, 0, 0}, {0, 0, 20}, true},
        {"at rest", {0, R, 0}, {0, 0, 0}, {0, 0, 0}, true},
        {"into a long cushion and off it", {1, R, 1.5f}, {0.5f, 0, 4}, Vector3(4, 0, -0.5f) / R, false},
        // Within Bullet's contact distance of the cushion all the way, never touching it.
        {"rolling along a long cushion just clear of it", {-3, R, tablescene::kWidth / 2 - R - 0.01f}, {2, 0, 0},
         Vector3(0, 0, -2) / R, true},
        {"down a slope", {0, -2 + 0.05f + R + 0.001f, 0}, {0.3f, 0, 0}, {0, 0, 0}, true, true},
        {"rolling along a seam", {-3, R, tablescene::kSeamZ}, {2, 0, 0}, Vector3(0, 0, -2) / R, true, false, true},
        {"sliding across seams with side spin, off a cushion", {-3, R, 1.8f}, {2.5f, 0, 1.2f}, {0, 25, 0}, false, false,
         true},
        {"at rest on a seam", {0, R, -tablescene::kSeamZ}, {0, 0, 0}, {0, 0, 0}, true, false, true},
    };
    const int steps = 1500;
    for (const Shot& s : shots) {
        const Track bullet = Roll(s, false, steps);
        const Track fast = Roll(s, true, steps);
        EXPECT_EQ(bullet.fastSteps, 0) << s.name;
        // The fast lane took the ball for most of its steps (an awake ball at rest sleeps after 2 s).
        if (s.ramp) EXPECT_EQ(fast.fastSteps, 0) << s.name;
        else EXPECT_GT(fast.fastSteps, s.alone ? 900 : 500) << s.name;
        float worst = 0;
        int at = -1;
        for (int i = 0; i < steps; ++i)
            for (size_t k = 0; k < 13; ++k) {
                const float d = std::fabs(fast.states[size_t(i)][k] - bullet.states[size_t(i)][k]);
                if (d > worst) {
                    worst = d;
                    at = i;
                }
            }
        EXPECT_EQ(worst, 0.0f) << s.name << ": worst difference at step " << at;
    }
}

// A hard break with the game's adaptive step: balls meet cushions, each other and the cloth's
// pieces, fall asleep and are struck awake; with the fast lane every frame ends exactly as
// through Bullet alone, on a cloth of one piece and on one of three.
TEST(FastLane, ABreakEndsEveryFrameBitForBitAsThroughBulletAlone) {
    for (bool seamed : {false, true}) {
        SCOPED_TRACE(seamed ? "seamed cloth" : "one-piece cloth");
        auto run = [seamed](bool fastLane, int64_t* fastSteps) {
            testsupport::HeadlessWorld hw(1.0f / 60.0f);
            tablescene::Table table;
            hw.LoadScene(0, [&] { table = tablescene::Build(true, seamed); });
            PhysicsWorld::Current()->SetSphereFastLane(fastLane);
            hw.Step(2);
            tablescene::Break(table);
            std::vector<std::vector<float>> frames;
            for (int f = 0; f < 600; ++f) {
                hw.Step(1);
                std::vector<float> row;
                for (Rigidbody* b : table.balls) {
                    const Vector3 p = b->position(), v = b->velocity(), w = b->angularVelocity();
                    const Quaternion q = b->rotation();
                    for (float x : {p.x, p.y, p.z, q.w, q.x, q.y, q.z, v.x, v.y, v.z, w.x, w.y, w.z}) row.push_back(x);
                }
                frames.push_back(row);
            }
            *fastSteps = PhysicsWorld::Current()->fastLaneBodySteps();
            return frames;
        };
        int64_t none = 0, some = 0;
        const auto bullet = run(false, &none);
        const auto fast = run(true, &some);
        EXPECT_EQ(none, 0);
        EXPECT_GT(some, 2000);
        for (size_t f = 0; f < bullet.size(); ++f)
            ASSERT_EQ(0, std::memcmp(bullet[f].data(), fast[f].data(), bullet[f].size() * sizeof(float))) << "frame " << f;
    }
}

}  // namespace
