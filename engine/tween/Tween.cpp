/*
 * Runs one timed value from delay to completion. Advance adds frame time to the elapsed total and
 * hands it to Goto, while a sequence calls Goto directly with its own local time. Goto waits out
 * the delay, captures the start value once, splits the time into a cycle and a progress, and
 * passes the eased progress to Apply. Callbacks may kill the tween at several points, so the
 * killed flag is tested again after they run.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

Tween::Tween(float duration, std::function<void()> begin, std::function<void(float)> apply)
    : m_duration(duration > 0.0f ? duration : 0.0f), m_begin(std::move(begin)), m_apply(std::move(apply)) {}

TweenPtr Tween::SetEase(Ease ease) {
    m_ease = ease;
    return shared_from_this();
}
TweenPtr Tween::SetDelay(float seconds) {
    m_delay = seconds > 0.0f ? seconds : 0.0f;
    return shared_from_this();
}
TweenPtr Tween::SetLoops(int loops, LoopType type) {
    m_loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    m_loopType = type;
    return shared_from_this();
}
TweenPtr Tween::SetUnscaled(bool unscaled) {
    m_unscaled = unscaled;
    return shared_from_this();
}
// The owning game object is kept as a plain pointer, used only for comparison in MatchesTarget and
// never dereferenced. Passing null unbinds the tween, so it no longer depends on any object's
// lifetime.
TweenPtr Tween::SetTarget(Object* target) {
    m_target = Handle<Object>(target);
    m_hasTarget = target != nullptr;
    m_targetOwner = nullptr;
    if (auto* c = dynamic_cast<Component*>(target)) m_targetOwner = c->gameObject();
    else if (auto* t = dynamic_cast<Transform*>(target)) m_targetOwner = t->gameObject();
    return shared_from_this();
}
TweenPtr Tween::OnStart(Callback fn) {
    m_onStart = std::move(fn);
    return shared_from_this();
}
TweenPtr Tween::OnUpdate(Callback fn) {
    m_onUpdate = std::move(fn);
    return shared_from_this();
}
TweenPtr Tween::OnComplete(Callback fn) {
    m_onComplete = std::move(fn);
    return shared_from_this();
}
TweenPtr Tween::OnKill(Callback fn) {
    m_onKill = std::move(fn);
    return shared_from_this();
}

// The delay counts once, not per loop: a 0.5 s delay with three cycles of 2 s gives 6.5.
float Tween::FullDuration() const {
    if (m_loops < 0) return -1.0f;
    return m_delay + m_duration * static_cast<float>(m_loops);
}

bool Tween::MatchesTarget(const Object* obj) const {
    if (!obj || !m_hasTarget) return false;
    const Object* t = m_target.Get();
    return t && (t == obj || m_targetOwner == obj);
}

void Tween::Kill(bool complete) {
    if (m_killed) return;
    if (complete && !m_completed && m_loops >= 0 && !TargetLost()) {
        // The small extra keeps float rounding from leaving the time just short of the last
        // cycle's end. A tween still in its delay also starts here, so its start value is read
        // before the end value is written. Endless tweens have no end and skip this jump.
        Goto(static_cast<double>(FullDuration()) + 1e-6);
        if (m_killed) return;  // the completion killed it and raised OnKill already
    }
    // Set before the callback runs, so a Kill made from inside it returns at once and OnKill is
    // raised a single time.
    m_killed = true;
    if (m_onKill) {
        Callback fn = std::move(m_onKill);
        fn();
    }
}

void Tween::Advance(float dt) {
    if (m_killed || m_paused) return;
    m_elapsed += dt;
    Goto(m_elapsed);
}

void Tween::Begin() {
    if (m_begin) m_begin();
}

void Tween::Apply(float eased, int) {
    if (m_apply) m_apply(eased);
}

// The started flag stays set, so the next Goto keeps the captured start value. Clearing completion
// lets OnComplete fire again on the next loop of a sequence.
void Tween::Rewind() {
    if (m_started) Apply(EaseValue(m_ease, 0.0f), 0);
    m_completed = false;
}

void Tween::Goto(double time) {
    if (m_killed) return;
    if (TargetLost()) {
        m_killed = true;  // quietly: nobody is left to hear about it
        return;
    }
    if (time < m_delay) return;
    if (!m_started) {
        m_started = true;
        Begin();
        if (m_onStart) m_onStart();
        // OnStart may have killed the tween or destroyed its target, so nothing may be applied
        // after that.
        if (m_killed || TargetLost()) return;
    }
    const double local = time - m_delay;
    bool finished = false;
    double cycle = 0.0;
    double p = 1.0;
    if (m_duration <= 0.0f) {
        finished = true;
        cycle = m_loops > 0 ? m_loops - 1 : 0;
    } else {
        // With a duration of 2 and 3 loops, local time 5 gives cycle 2 and progress 0.5. Local
        // time 6 gives cycle 3, which is past the last one, so it is pulled back to 2 with
        // progress left at 1.
        cycle = std::floor(local / m_duration);
        if (m_loops > 0 && cycle >= m_loops) {
            finished = true;
            cycle = m_loops - 1;
        } else {
            p = (local - cycle * m_duration) / m_duration;
        }
    }
    // An endless tween's cycle count can outgrow int, so it is wrapped before the cast.
    const int cycleIndex = static_cast<int>(std::fmod(cycle, 2147483647.0));
    // Also holds for the final frame: two yoyo loops finish on cycle 1 with progress 0, back at
    // the start value.
    if (m_loopType == LoopType::Yoyo && (cycleIndex % 2) == 1) p = 1.0 - p;
    Apply(EaseValue(m_ease, static_cast<float>(p)), cycleIndex);
    if (m_killed) return;
    if (m_onUpdate) m_onUpdate();
    if (finished && !m_completed && !m_killed) {
        m_completed = true;
        if (m_onComplete) m_onComplete();
        // A nested tween stays alive after completing because its sequence may rewind and replay
        // it.
        if (!m_nested) Kill();
    }
}

}  // namespace engine
