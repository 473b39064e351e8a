/*
 * Runs a state machine whose states each play a clip of tweens and timed events. Setters store
 * parameters, and each LateUpdate tries one transition against them, then moves the clip's clock
 * on and fires the events it passed. Every change of state goes through Enter, which kills the old
 * state's tracked tweens and raises m_serial. Callbacks may change the state in the middle of all
 * this, so code that invokes them compares m_serial afterwards and stops if it moved.
 */
#include "engine/tween/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/LoggerHelper.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// currentStateName returns a reference, so the case with no state needs a string that outlives the
// call.
const std::string kNoState;
}

// Adding a name that exists swaps its clip in place, so indices such as m_current and m_default
// stay valid. The tweens already running are not restarted. The first state added becomes the
// default.
void Animator::AddState(const std::string& name, AnimationClip clip) {
    if (int i = FindState(name); i >= 0) {
        m_states[i]->clip = std::move(clip);
        return;
    }
    // Each State has its own allocation, so the reference StartClip holds survives the vector
    // growing when a clip adds states.
    m_states.push_back(std::make_unique<State>(State{name, std::move(clip)}));
    if (m_default < 0) m_default = 0;
}

// Does not switch state by itself; the new default is used by Start or Rebind.
void Animator::SetDefaultState(const std::string& name) {
    const int i = FindState(name);
    if (i < 0) {
        LoggerHelper::Warning("Animator: no state " + name + " on " + this->name(), false);
        return;
    }
    m_default = i;
}

bool Animator::HasState(const std::string& name) const { return FindState(name) >= 0; }

void Animator::AddTransition(AnimatorTransition transition) { m_transitions.push_back(std::move(transition)); }

void Animator::AddTriggerTransition(const std::string& from, const std::string& to, const std::string& trigger) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.conditions.push_back({AnimatorConditionMode::If, trigger, 0.0f});
    // Registers the parameter only when it is absent, so a trigger set before the transition was
    // added stays set.
    if (!m_params.count(trigger)) m_params[trigger] = Param{ParamKind::Trigger, 0.0f};
    AddTransition(std::move(t));
}

void Animator::AddBoolTransition(const std::string& from, const std::string& to, const std::string& param, bool value) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.conditions.push_back({value ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot, param, 0.0f});
    if (!m_params.count(param)) m_params[param] = Param{ParamKind::Bool, 0.0f};
    AddTransition(std::move(t));
}

// Leaves once normalised time reaches 1: after 0.5 s at speed 1 for a non-looping clip of length
// 0.5. A clip of zero length counts as finished at once.
void Animator::AddExitTransition(const std::string& from, const std::string& to) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.hasExitTime = true;
    t.exitTime = 1.0f;
    AddTransition(std::move(t));
}

// ---- parameters -----------------------------------------------------------------------------

void Animator::SetParam(const std::string& name, ParamKind kind, float value) {
    // Creates the parameter on first use, and the latest setter also decides its kind. The kind
    // matters because TryTransition clears only triggers.
    Param& p = m_params[name];
    p.kind = kind;
    p.value = value;
}

const Animator::Param* Animator::FindParam(const std::string& name) const {
    auto it = m_params.find(name);
    return it == m_params.end() ? nullptr : &it->second;
}

void Animator::SetTrigger(const std::string& name) { SetParam(name, ParamKind::Trigger, 1.0f); }
void Animator::ResetTrigger(const std::string& name) { SetParam(name, ParamKind::Trigger, 0.0f); }
bool Animator::GetTrigger(const std::string& name) const {
    const Param* p = FindParam(name);
    return p && p->kind == ParamKind::Trigger && p->value != 0.0f;
}
void Animator::SetBool(const std::string& name, bool value) { SetParam(name, ParamKind::Bool, value ? 1.0f : 0.0f); }
bool Animator::GetBool(const std::string& name) const {
    const Param* p = FindParam(name);
    return p && p->value != 0.0f;
}
void Animator::SetInteger(const std::string& name, int value) {
    SetParam(name, ParamKind::Int, static_cast<float>(value));
}
int Animator::GetInteger(const std::string& name) const {
    const Param* p = FindParam(name);
    return p ? static_cast<int>(std::lround(p->value)) : 0;
}
void Animator::SetFloat(const std::string& name, float value) { SetParam(name, ParamKind::Float, value); }
float Animator::GetFloat(const std::string& name) const {
    const Param* p = FindParam(name);
    return p ? p->value : 0.0f;
}

// One listener per function name: a second registration replaces the first.
void Animator::AddEventListener(const std::string& function, std::function<void(const std::string&)> fn) {
    m_listeners[function] = std::move(fn);
}

// ---- states ---------------------------------------------------------------------------------

int Animator::FindState(const std::string& name) const {
    for (size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i]->name == name) return static_cast<int>(i);
    return -1;
}

bool Animator::IsInState(const std::string& name) const {
    return m_current >= 0 && m_states[m_current]->name == name;
}

const std::string& Animator::currentStateName() const { return m_current >= 0 ? m_states[m_current]->name : kNoState; }

// Not clamped: 3 s into a non-looping clip of length 2 gives 1.5. A zero length returns 1, which
// avoids the division and lets exit times pass.
float Animator::normalizedTime() const {
    if (m_current < 0) return 0.0f;
    const float len = m_states[m_current]->clip.length;
    return len > 0.0f ? m_stateTime / len : 1.0f;
}

// Restarts the clip even when the animator is already in that state.
void Animator::Play(const std::string& state, float normalizedTime) {
    const int i = FindState(state);
    if (i < 0) {
        LoggerHelper::Warning("Animator: no state " + state + " on " + name(), false);
        return;
    }
    m_started = true;  // an explicit Play wins over entering the default state at Start
    Enter(i, normalizedTime);
}

// Clears pending triggers so they cannot fire straight after the reset; bools, ints and floats
// keep their values.
void Animator::Rebind() {
    for (auto& [name, p] : m_params)
        if (p.kind == ParamKind::Trigger) p.value = 0.0f;
    if (m_default >= 0) {
        m_started = true;
        Enter(m_default, 0.0f);
    }
}

TweenPtr Animator::Track(TweenPtr tween) {
    if (!tween) return tween;
    if (m_updateMode == AnimatorUpdateMode::UnscaledTime) tween->SetUnscaled(true);
    // A tween handed over while the animator is disabled waits for OnEnable, which plays
    // everything tracked.
    if (!isActiveAndEnabled()) tween->Pause();
    // Drops finished tweens here, so the list does not keep growing while one state lasts.
    m_tracked.erase(std::remove_if(m_tracked.begin(), m_tracked.end(), [](const TweenPtr& t) { return !t->IsActive(); }),
                    m_tracked.end());
    m_tracked.push_back(tween);
    return tween;
}

void Animator::StopTracked() {
    std::vector<TweenPtr> tracked;
    // The list is emptied before the kills, so a callback that tracks or stops tweens cannot
    // disturb the vector being walked.
    tracked.swap(m_tracked);
    for (auto& t : tracked) t->Kill();
}

// The old tweens are stopped first so they do not compete with the new clip's. All state fields
// are set before StartClip, because its callbacks may read them or enter another state.
void Animator::Enter(int state, float normalizedTime) {
    StopTracked();
    m_current = state;
    ++m_serial;
    const float len = m_states[state]->clip.length;
    m_stateTime = std::max(0.0f, normalizedTime) * len;
    // FireEvents leaves out its lower bound, so -1 lets events at time 0 fire. Entering a 2 s clip
    // at 0.5 puts the cursor at 1, and events up to and including 1 s are skipped.
    m_eventCursor = m_stateTime > 0.0f ? m_stateTime : -1.0f;
    m_endRaised = false;
    StartClip();
}

void Animator::StartClip() {
    const uint64_t serial = m_serial;
    State& s = *m_states[m_current];
    const std::string name = s.name;  // handlers may add states
    if (s.clip.play) s.clip.play(*this);
    // The clip's play function entered another state, which has already announced itself, so the
    // begin call for this one is dropped.
    if (serial != m_serial) return;
    onClipBegin.Invoke(name);
}

void Animator::Raise(const AnimationEvent& e) {
    onEvent.Invoke(e);
    auto it = m_listeners.find(e.function);
    if (it != m_listeners.end() && it->second) {
        // Called through a copy, so a listener may replace its own registration while it runs.
        auto fn = it->second;
        fn(e.stringParameter);
    }
}

bool Animator::FireEvents(float from, float to) {
    const uint64_t serial = m_serial;
    // Copy: a handler may replace the clip.
    const std::vector<AnimationEvent> events = m_states[m_current]->clip.events;
    for (const AnimationEvent& e : events) {
        if (e.time > from && e.time <= to) {
            Raise(e);
            if (serial != m_serial || m_current < 0) return false;
        }
    }
    return true;
}

void Animator::Advance(float dt) {
    if (m_current < 0) return;
    const uint64_t serial = m_serial;
    m_stateTime += dt * speed;
    const float len = m_states[m_current]->clip.length;
    // A looping clip of zero length takes the non-looping path; subtracting 0 in the loop below
    // would never end.
    const bool loop = m_states[m_current]->clip.loop && len > 0.0f;
    if (!loop) {
        if (!FireEvents(m_eventCursor, m_stateTime)) return;
        m_eventCursor = m_stateTime;
        if (!m_endRaised && m_stateTime >= len) {
            // Set before the callback: if that enters a new state, Enter resets the flag, and
            // setting it afterwards would suppress the new clip's end.
            m_endRaised = true;
            onClipEnd.Invoke(m_states[m_current]->name);
        }
        return;
    }
    // One pass per completed cycle, so a long frame can finish several. With length 1, time 0.9
    // and a step of 0.3, events in (0.9, 1] fire, the end is raised, time becomes 0.2 and the clip
    // restarts. The last line then fires events from 0 up to 0.2.
    while (m_stateTime >= len) {
        if (!FireEvents(m_eventCursor, len)) return;
        onClipEnd.Invoke(m_states[m_current]->name);
        if (serial != m_serial) return;
        m_stateTime -= len;
        m_eventCursor = -1.0f;
        StopTracked();
        StartClip();
        if (serial != m_serial) return;
    }
    if (FireEvents(m_eventCursor, m_stateTime)) m_eventCursor = m_stateTime;
}

// ---- transitions ----------------------------------------------------------------------------

bool Animator::ConditionHolds(const AnimatorCondition& c) const {
    const Param* p = FindParam(c.parameter);
    // An unknown parameter reads as 0, so IfNot holds for it.
    const float v = p ? p->value : 0.0f;
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return v != 0.0f;
        case AnimatorConditionMode::IfNot:
            return v == 0.0f;
        case AnimatorConditionMode::Greater:
            return v > c.threshold;
        case AnimatorConditionMode::Less:
            return v < c.threshold;
        case AnimatorConditionMode::Equals:
            // Compares rounded values, so 2.4 equals 2.
            return std::lround(v) == std::lround(c.threshold);
        case AnimatorConditionMode::NotEqual:
            return std::lround(v) != std::lround(c.threshold);
    }
    return false;
}

bool Animator::TransitionReady(const AnimatorTransition& t) const {
    if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
    if (!t.hasExitTime && t.conditions.empty()) return false;  // would fire every frame
    for (const auto& c : t.conditions)
        if (!ConditionHolds(c)) return false;
    return true;
}

// Takes the first ready transition in the order they were added and enters its target. A trigger
// that no taken transition uses stays set for later frames.
bool Animator::TryTransition() {
    const std::string& current = currentStateName();
    // Transitions from any state are looked at first, then those of the current state.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < m_transitions.size(); ++i) {
            const AnimatorTransition& t = m_transitions[i];
            const bool any = t.from.empty();
            if (pass == 0 ? !any : (any || t.from != current)) continue;
            if (any && !t.canTransitionToSelf && t.to == current) continue;
            if (!TransitionReady(t)) continue;
            const int target = FindState(t.to);
            if (target < 0) {
                LoggerHelper::Warning("Animator: transition to a missing state " + t.to, false);
                continue;
            }
            // Only the transition being taken uses up its triggers. They are cleared before Enter,
            // so a trigger set again by the new clip's callbacks survives.
            for (const auto& c : t.conditions) {
                auto it = m_params.find(c.parameter);
                if (it != m_params.end() && it->second.kind == ParamKind::Trigger) it->second.value = 0.0f;
            }
            Enter(target, 0.0f);
            return true;
        }
    }
    return false;
}

// ---- hooks ----------------------------------------------------------------------------------

void Animator::Start() {
    if (!m_started && m_default >= 0) {
        m_started = true;
        Enter(m_default, 0.0f);
    }
}

void Animator::LateUpdate() {
    if (m_current < 0) return;
    const float dt = m_updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Runs before Advance, so parameters set earlier in the frame take effect now and the new
    // state receives this frame's time. An exit-time transition judges the time reached last
    // frame, when the clip's end was already raised.
    TryTransition();
    Advance(dt);
}

void Animator::OnEnable() {
    for (auto& t : m_tracked) t->Play();
}

// Tweens run apart from LateUpdate, so they are paused here to stop together with the state's
// clock.
void Animator::OnDisable() {
    for (auto& t : m_tracked) t->Pause();
}

// Kills the tweens so that none goes on running for a destroyed animator.
void Animator::OnDestroy() { StopTracked(); }

}  // namespace engine
