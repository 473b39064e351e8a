#pragma once
#include <functional>
#include <string>

#include "engine/core/Collision.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

// A behaviour attached to a game object. The world calls its hooks in this order: Awake (inside
// AddComponent, or at first activation for inactive objects), OnEnable, Start (before the first
// frame, fixed or late hook), then Update / FixedUpdate / LateUpdate, OnDisable, OnDestroy.
// Contacts and triggers reach a component even while it is disabled.
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return m_gameObject; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Routines run until they finish, are stopped, or their owner is destroyed or deactivated.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    // Calls `fn` after `delay` seconds of scaled time (a routine under the hood).
    RoutineId Invoke(std::function<void()> fn, float delay);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The frame and step hooks. A class that has none of its own is left out of that hook's walk
    // once the world has called it (the base marks itself as it runs), so an override must not
    // call these bases.
    virtual void Update() { m_baseHooks |= kUpdateHook; }
    virtual void LateUpdate() { m_baseHooks |= kLateUpdateHook; }
    virtual void FixedUpdate() { m_baseHooks |= kFixedUpdateHook; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    enum : unsigned char { kUpdateHook = 1, kLateUpdateHook = 2, kFixedUpdateHook = 4 };
    unsigned char m_baseHooks = 0;
    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool m_pendingStart = false;
};

}  // namespace engine

