#pragma once
// A closed pool table for the determinism test and the physics benchmarks: cloth, six rails with
// gaps at the pockets, a catch floor below, a racked set of 15 balls and a cue ball, with the
// ball-feel settings the game uses and a stand-in for its rolling resistance and adaptive step.
// Engine API only, so the benchmark can build it without the test support library.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/TestLayers.h"

namespace tablescene {

using namespace engine;

constexpr float kR = 0.12f, kLength = 10.6f, kWidth = 5.3f;

// Constant rolling resistance of 0.5 units/s², as the game's per-step correction does.
class RollingResistance : public Component {
public:
    void Awake() override { rb = GetComponent<Rigidbody>(); }
    void FixedUpdate() override {
        if (!rb || rb->IsSleeping()) return;
        const Vector3 v = rb->velocity();
        const float s = glm::length(v), s2 = s - 0.5f * Time::fixedDeltaTime();
        rb->SetVelocity(s2 <= 0 ? Vector3(0.0f) : v * (s2 / s));
    }
    Rigidbody* rb = nullptr;
};

// Finer steps while few balls move, coarser while many do.
class AdaptiveStep : public Component {
public:
    std::vector<Rigidbody*> balls;
    void Update() override {
        if (Time::frameCount() % 2) return;
        int active = 0;
        for (Rigidbody* b : balls)
            if (!b->IsSleeping()) ++active;
        Time::SetFixedDeltaTime(active < 4 ? 0.002f : active < 7 ? 0.003f : 0.005f);
    }
};

struct Table {
    std::vector<Rigidbody*> balls;  // cue ball first
    Rigidbody* cue() const { return balls[0]; }
};

inline BoxCollider* Box(const std::string& name, Vector3 centre, Vector3 size, std::shared_ptr<PhysicMaterial> m,
                        const char* layer, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(LayerMask::NameToLayer(layer));
    go->transform()->SetPosition(centre);
    auto* b = go->AddComponent<BoxCollider>();
    b->SetSize(size);
    b->SetMaterial(std::move(m));
    return b;
}

// The distance from the table's middle to the seams of a cloth in three pieces (see Build).
constexpr float kSeamZ = kWidth / 2 - 1.5f * kR;

// Objects sit in a hierarchy as in the game's scene ("8Ball/Table/...", "8Ball/Balls/...").
// A seamed cloth is laid as the game's is: a middle piece, and a strip along each long side
// whose top lies in the same plane, so balls beside the long cushions roll over a seam.
inline Table Build(bool adaptiveStep, bool seamedCloth = false) {
    physicstest::RegisterTestLayers();
    Physics::SetGravity({0, -41.2f, 0});
    Physics::SetBounceThreshold(0.02f);
    SphereImpacts impacts;  // ball against ball at the moment of touch, as the game has it
    impacts.enabled = true;
    impacts.frictionBase = 0.00995f;
    impacts.frictionPeak = 0.108f;
    impacts.frictionFalloff = 1.088f * (9.81f / 41.2f);
    impacts.contactTime = 0.0002f;
    Physics::SetSphereImpacts(impacts);
    Time::SetFixedDeltaTime(0.002f);
    auto ball = PhysicMaterial::Create("ball", 0.05f, 0.95f, PhysicMaterialCombine::Maximum, PhysicMaterialCombine::Minimum);
    auto cloth = PhysicMaterial::Create("cloth", 0.2f, 0.2f);
    auto cushion = PhysicMaterial::Create("cushion", 0.15f, 0.9f);

    Transform* root = GameObject::Create("8Ball")->transform();
    Transform* tableRoot = GameObject::Create("Table", root)->transform();
    Transform* rails = GameObject::Create("Rails", tableRoot)->transform();
    Transform* ballsRoot = GameObject::Create("Balls", root)->transform();
    if (seamedCloth) {
        const float strip = kWidth / 2 + 1 - kSeamZ;
        Box("Cloth0", {0, -0.5f, 0}, {kLength + 2, 1, 2 * kSeamZ}, cloth, "Table", tableRoot)->SetContactOffset(1e-4f);
        for (int side : {-1, 1})
            Box(side < 0 ? "Cloth1" : "Cloth2", {0, -0.5f, side * (kSeamZ + strip / 2)}, {kLength + 2, 1, strip}, cloth,
                "Table", tableRoot)
                ->SetContactOffset(1e-4f);
    } else {
        Box("Cloth", {0, -0.5f, 0}, {kLength + 2, 1, kWidth + 2}, cloth, "Table", tableRoot)->SetContactOffset(1e-4f);
    }
    Box("Catch", {0, -3, 0}, {30, 1, 30}, cloth, "Table", root);
    const float gap = 0.3f, railH = 0.34f, railY = 0.06f + railH / 2, t = 0.4f;
    const float halfRail = kLength / 2 - 1.5f * gap;  // each long side is two rails
    for (int side : {-1, 1}) {
        const float z = side * (kWidth / 2 + t / 2);
        Box(side < 0 ? "Rail_BottomLeft" : "Rail_TopLeft", {-kLength / 4, railY, z}, {halfRail, railH, t}, cushion, "Outline", rails);
        Box(side < 0 ? "Rail_BottomRight" : "Rail_TopRight", {kLength / 4, railY, z}, {halfRail, railH, t}, cushion, "Outline", rails);
        Box(side < 0 ? "Rail_Left" : "Rail_Right", {side * (kLength / 2 + t / 2), railY, 0},
            {t, railH, kWidth - 2 * gap}, cushion, "Outline", rails);
    }

    Table table;
    auto make = [&](const std::string& name, Vector3 p, const char* layer) {
        GameObject* go = GameObject::Create(name, ballsRoot);
        go->SetLayer(LayerMask::NameToLayer(layer));
        go->SetTag("Ball");
        go->transform()->SetPosition(p);
        auto* sc = go->AddComponent<SphereCollider>();
        sc->SetRadius(kR);
        sc->SetMaterial(ball);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(3);
        rb->SetContinuousCollision(kR, kR / 2);
        go->AddComponent<RollingResistance>();  // after the body, so its Awake finds it
        table.balls.push_back(rb);
    };
    make("WhiteBall", {-kLength / 4, kR, 0}, "WhiteBall");
    const float d = 2 * (kR + 0.0001f), x8 = kLength / 4;
    int id = 1;
    for (int row = 1; row <= 5; ++row)
        for (int k = 1; k <= row; ++k)
            make("Ball" + std::to_string(id++),
                 {x8 - 1.732f * d + float(row - 1) * d * 0.5f * 1.732f, kR, -float(row - 1) * 0.5f * d + float(k - 1) * d},
                 "Ball");
    if (adaptiveStep) {
        auto* a = GameObject::Create("FixedTimeBalance")->AddComponent<AdaptiveStep>();
        a->balls.assign(table.balls.begin() + 1, table.balls.end());
    }
    return table;
}

// A firm break, slightly off the centre line so the rack does not split symmetrically.
inline void Break(const Table& t, float power = 1.5f) {
    Rigidbody* cue = t.cue();
    const Vector3 c = cue->position();
    cue->AddForceAtPosition(Vector3(1, 0, 0.004f) * (62.0f * power), c + Vector3(-kR * 0.99f, 0.01f, 0.005f),
                            ForceMode::Impulse);
}

}  // namespace tablescene
