/*
 * Forwards a component's queries and routine calls to its game object and that object's world, and
 * turns changes of the enabled flag into hooks. The forwarding relies on the owner set when the
 * component is attached, so a constructor must not use it.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return m_gameObject->transform(); }
const std::string& Component::name() const { return m_gameObject->name(); }
const std::string& Component::tag() const { return m_gameObject->tag(); }
bool Component::CompareTag(const std::string& t) const { return m_gameObject->CompareTag(t); }

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_gameObject && m_gameObject->activeInHierarchy() && !IsDestroyPending();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // Without an active object and a past Awake only the flag is stored; no hook runs now.
    if (!m_gameObject->activeInHierarchy() || !m_awoken || IsDestroyPending()) return;
    WorldScope scope(m_gameObject->m_world);
    if (enabled && !m_enableCalled) {
        // Set before the hook, so a SetEnabled call from inside OnEnable sees the right state and
        // the hooks stay paired.
        m_enableCalled = true;
        OnEnable();
        if (!m_started) m_gameObject->m_world->QueueStart(this);
    } else if (!enabled && m_enableCalled) {
        m_enableCalled = false;
        OnDisable();
    }
}

// A component's routines run in its own world, whichever world is current.
RoutineId Component::StartRoutine(Routine routine) { return m_gameObject->m_world->StartRoutine(this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { m_gameObject->m_world->StopRoutine(id); }
void Component::StopAllRoutines() { m_gameObject->m_world->StopRoutinesOf(this); }

namespace {
// fn is taken by value so that the coroutine frame owns it across the wait; a reference could
// dangle.
Routine InvokeAfter(std::function<void()> fn, float delay) {
    co_await Wait{delay};
    fn();
}
}  // namespace

RoutineId Component::Invoke(std::function<void()> fn, float delay) { return StartRoutine(InvokeAfter(std::move(fn), delay)); }

}  // namespace engine
