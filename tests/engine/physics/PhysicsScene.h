/*
 * Gives the physics tests a headless world that advances one physics step per frame, helpers that
 * put balls and boxes into it, and a component that records callbacks. A StepWorld has to exist
 * before a helper is called, since it loads the scene and registers the layers that MakeBall and
 * MakeBox look up by name. A test then sets velocities, advances the world through StepWorld, and
 * reads positions or ContactLog entries. Balls carry a rigidbody and move; boxes get only a
 * collider and stay static.
 */
#pragma once
// Small scenes for the physics tests: balls, boxes and a component that logs what it is told.
#include <memory>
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
#include "tests/support/HeadlessWorld.h"

namespace physicstest {

using namespace engine;

constexpr float kR = 0.12f;
constexpr float kMass = 3.0f;

// A world stepping one physics step of `dt` per frame.
struct StepWorld {
    explicit StepWorld(float dt = 0.002f, Vector3 gravity = Vector3(0.0f)) : hw(dt) {
        RegisterTestLayers();
        hw.LoadScene(0, [] {});
        // The fixed step equals the frame length given to hw, which is what makes one frame run
        // one physics step. A test that changes it afterwards gets another ratio: 0.005 in a frame
        // of 0.01 gives two steps.
        Time::SetFixedDeltaTime(dt);
        Physics::SetGravity(gravity);
    }
    void Steps(int n) { hw.Step(n); }
    void Seconds(float s) { hw.RunSeconds(s); }
    // Steps until the body's x passes `x` (at most 10 simulated seconds).
    void RunUntilX(Rigidbody* body, float x) {
        // The limit is counted in frames, about 10 / 0.002 = 5000 for the default step. The
        // outcome isn't passed on, so a test that depends on the crossing must check the position
        // itself.
        hw.RunUntil([&] { return body->position().x >= x; }, int(10.0f / hw.dt()));
    }
    PhysicsWorld& physics() { return *PhysicsWorld::Current(); }
    testsupport::HeadlessWorld hw;
};

inline Rigidbody* MakeBall(const std::string& name, Vector3 pos, std::shared_ptr<PhysicMaterial> mat = nullptr,
                           const char* layer = "Ball", float radius = kR) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(LayerMask::NameToLayer(layer));
    go->SetTag("Ball");
    go->transform()->SetPosition(pos);
    auto* sc = go->AddComponent<SphereCollider>();
    sc->SetRadius(radius);
    sc->SetMaterial(std::move(mat));
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(kMass);
    return rb;
}

inline BoxCollider* MakeBox(const std::string& name, Vector3 pos, Vector3 size, std::shared_ptr<PhysicMaterial> mat = nullptr,
                            const char* layer = "Default", Quaternion rot = Quaternion(1, 0, 0, 0)) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(LayerMask::NameToLayer(layer));
    go->transform()->SetPositionAndRotation(pos, rot);
    auto* bc = go->AddComponent<BoxCollider>();
    bc->SetSize(size);
    bc->SetMaterial(std::move(mat));
    return bc;
}

// Remembers every contact and trigger callback it receives.
class ContactLog : public Component {
public:
    struct Entry {
        std::string kind;  // "collision", "enter", "exit"
        std::string other;
        Collision collision;
        int64_t step = 0;
    };
    std::vector<Entry> entries;

    int Count(const std::string& kind, const std::string& other = "") const {
        int n = 0;
        for (const auto& e : entries)
            if (e.kind == kind && (other.empty() || e.other == other)) ++n;
        return n;
    }
    void OnCollisionEnter(const Collision& c) override {
        // The name is stored as a string of its own, so `other` can still be read after the
        // touched object is destroyed; the pointers inside the collision can't.
        entries.push_back({"collision", c.gameObject->name(), c, PhysicsWorld::Current()->stepCount()});
    }
    void OnTriggerEnter(Collider* other) override {
        entries.push_back({"enter", other->name(), {}, PhysicsWorld::Current()->stepCount()});
    }
    void OnTriggerExit(Collider* other) override {
        entries.push_back({"exit", other->name(), {}, PhysicsWorld::Current()->stepCount()});
    }
};

inline std::shared_ptr<PhysicMaterial> Mat(float friction, float bounce,
                                           PhysicMaterialCombine fc = PhysicMaterialCombine::Average,
                                           PhysicMaterialCombine bc = PhysicMaterialCombine::Average) {
    return PhysicMaterial::Create("m", friction, bounce, fc, bc);
}

}  // namespace physicstest
