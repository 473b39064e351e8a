#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/tween/AnimationClip.h"
#include "engine/tween/AnimatorTransition.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// A small state machine standing in for authored animation controllers: named states each
// playing a clip built from tweens, bool/int/float/trigger parameters, and transitions between
// states. It evaluates after the frame hooks (LateUpdate), so a trigger set in Update takes
// effect in the same frame. The first state added is the default one, entered at Start.
//
//   auto* a = go->AddComponent<Animator>();
//   a->AddState("Hidden", {});
//   a->AddState("Show", {0.25f, false, [](Animator& an) {
//       an.Track(Tweens::Scale(an.transform(), 1.0f, 0.25f)->SetEase(Ease::OutBack)); }});
//   a->AddTriggerTransition("", "Show", "Show");
//   a->SetTrigger("Show");
class Animator : public Component {
public:
    void AddState(const std::string& name, AnimationClip clip);
    void SetDefaultState(const std::string& name);
    bool HasState(const std::string& name) const;
    void AddTransition(AnimatorTransition transition);
    // from -> to when `trigger` is set; an empty `from` means from any state.
    void AddTriggerTransition(const std::string& from, const std::string& to, const std::string& trigger);
    // from -> to when the bool parameter equals `value`.
    void AddBoolTransition(const std::string& from, const std::string& to, const std::string& param, bool value);
    // from -> to once from's clip has played to its end.
    void AddExitTransition(const std::string& from, const std::string& to);

    // Parameters spring into being when first set; reading an unknown one gives 0 / false.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;

    // Enters a state now, at a fraction of its clip.
    void Play(const std::string& state, float normalizedTime = 0.0f);
    // Back to the default state with every trigger cleared.
    void Rebind();

    bool IsInState(const std::string& name) const;
    const std::string& currentStateName() const;
    // Seconds into the current state's clip (past the length for a clip that has ended).
    float stateTime() const { return m_stateTime; }
    float normalizedTime() const;

    void SetUpdateMode(AnimatorUpdateMode mode) { m_updateMode = mode; }
    AnimatorUpdateMode updateMode() const { return m_updateMode; }
    float speed = 1.0f;

    // Registers a tween that belongs to the current clip: it follows the update mode, pauses
    // while the animator is disabled and is killed when the state changes.
    TweenPtr Track(TweenPtr tween);

    // Raised with the state's name when its clip starts (also on each loop) and reaches its end.
    Delegate1Args<const std::string&> onClipBegin;
    Delegate1Args<const std::string&> onClipEnd;
    // Every timed event of a clip.
    Delegate1Args<const AnimationEvent&> onEvent;
    // Handler for the events of one function name, called with the event's string parameter.
    void AddEventListener(const std::string& function, std::function<void(const std::string&)> fn);

    void Start() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class ParamKind { Bool, Int, Float, Trigger };
    struct Param {
        ParamKind kind = ParamKind::Bool;
        float value = 0.0f;
    };
    struct State {
        std::string name;
        AnimationClip clip;
    };

    int FindState(const std::string& name) const;
    const Param* FindParam(const std::string& name) const;
    void SetParam(const std::string& name, ParamKind kind, float value);
    bool ConditionHolds(const AnimatorCondition& c) const;
    bool TransitionReady(const AnimatorTransition& t) const;
    bool TryTransition();
    void Enter(int state, float normalizedTime);
    void StartClip();
    void Advance(float dt);
    // Fires the events with time in (from, to]; false when a handler changed the state.
    bool FireEvents(float from, float to);
    void Raise(const AnimationEvent& e);
    void StopTracked();

    std::vector<std::unique_ptr<State>> m_states;
    std::vector<AnimatorTransition> m_transitions;
    std::map<std::string, Param> m_params;
    std::map<std::string, std::function<void(const std::string&)>> m_listeners;
    std::vector<TweenPtr> m_tracked;
    int m_default = -1;
    int m_current = -1;
    uint64_t m_serial = 0;  // changes whenever a state is entered
    float m_stateTime = 0.0f;
    float m_eventCursor = -1.0f;
    bool m_endRaised = false;
    bool m_started = false;
    AnimatorUpdateMode m_updateMode = AnimatorUpdateMode::Normal;
};

}  // namespace engine
