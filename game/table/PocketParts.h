#pragma once
#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/WorldLocal.h"

namespace engine {
class BoxCollider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class PocketTrigger;

// A trigger at a pocket's opening: a slow ball that enters is sent into the hole, so balls do not
// hang on the lip.
class PocketMouth : public engine::Component {
public:
    float m_SpeedThreshold = 16.0f;  // squared speed
    float m_SpeedLow = 0.6f;
    float m_SpeedHigh = 2.0f;
    void OnTriggerEnter(engine::Collider* other) override;
};

// A pocket jaw: bends a ball that hits it towards the hole, keeping its speed.
class CornerCollision : public engine::Component {
public:
    engine::Handle<PocketTrigger> m_TargetPocket;
    float m_Strength = 0.3f;
    void OnCollisionEnter(const engine::Collision& c) override;
};

// The box under a pocket: a ball reaching it is potted.
class PoolRecycler : public engine::Component {
public:
    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void SetTrigger(PocketTrigger* pocket);
    PocketTrigger* refTrigger() const { return m_RefTrigger.Get(); }
    engine::Vector3 getPosition() const;

private:
    engine::Handle<PocketTrigger> m_RefTrigger;
    engine::Handle<engine::BoxCollider> m_boxCollider;
};

// On a ball released into the storage rack: it stops dead where it lands.
class RackBallCollision : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision& c) override;

private:
    engine::Routine StopNextStep();
};

// The floor of the storage rack: stops balls that touch it.
class StorageBottom : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision& c) override;
};

// Where a ball swallowed by a special ball is parked.
class TemporarySlot : public engine::Component {
public:
    static TemporarySlot* Instance() { return s_Instance.Get(); }
    void Awake() override { s_Instance = this; }
    void OnDestroy() override {
        if (s_Instance.Get() == this) s_Instance.Reset();
    }
    static void Add(class PoolBall* ball);

private:
    static inline engine::WorldLocal<engine::Handle<TemporarySlot>> s_Instance;
};

}  // namespace game
