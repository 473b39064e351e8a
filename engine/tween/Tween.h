#pragma once
#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

enum class LoopType { Restart, Yoyo };

// One value animated over a duration. Built by the factories of `Tweens`, driven by the world's
// TweenManager. Setters return the tween so options chain:
//   Tweens::Move(t, p, 0.3f)->SetEase(Ease::OutCubic)->OnComplete([] { ... });
// A tween with a target stops quietly (no completion) once that target is destroyed.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;
    // `begin` reads the start value when the tween starts (after its delay); `apply` writes the
    // value for an eased progress, 0 at the start and 1 at the end.
    Tween(float duration, std::function<void()> begin, std::function<void(float)> apply);
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    TweenPtr SetEase(Ease ease);
    TweenPtr SetDelay(float seconds);
    // `loops` cycles in all; -1 repeats forever. Yoyo runs every other cycle backwards.
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
    // Unscaled tweens run on real frame time and keep going while the time scale is 0.
    TweenPtr SetUnscaled(bool unscaled = true);
    TweenPtr SetTarget(Object* target);
    TweenPtr OnStart(Callback fn);
    TweenPtr OnUpdate(Callback fn);
    TweenPtr OnComplete(Callback fn);
    TweenPtr OnKill(Callback fn);

    // Stops the tween; with `complete` it first jumps to the end and raises its completion.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause() { m_paused = true; }
    void Play() { m_paused = false; }

    bool IsActive() const { return !m_killed; }
    bool IsPlaying() const { return !m_killed && !m_paused; }
    bool IsComplete() const { return m_completed; }
    bool IsStarted() const { return m_started; }
    bool unscaled() const { return m_unscaled; }
    float duration() const { return m_duration; }
    float delay() const { return m_delay; }
    int loops() const { return m_loops; }
    // Delay plus every cycle; negative when it loops forever.
    float FullDuration() const;
    // Seconds since the tween was created (its delay included).
    double elapsed() const { return m_elapsed; }
    Object* target() const { return m_target.Get(); }
    // True when `obj` is the target or the game object the target belongs to.
    bool MatchesTarget(const Object* obj) const;

    // Driven by the manager (or by the sequence that holds it).
    void Advance(float dt);
    void Goto(double time);

protected:
    // The progress of the current cycle after easing, and which cycle it is.
    virtual void Apply(float eased, int cycle);
    virtual void Begin();
    // Back to the start value without reading it again (a sequence restarting a loop).
    virtual void Rewind();
    void SetDuration(float d) { m_duration = d; }
    bool TargetLost() const { return m_hasTarget && !m_target; }

private:
    friend class Sequence;
    friend class TweenManager;

    float m_duration;
    float m_delay = 0.0f;
    int m_loops = 1;
    LoopType m_loopType = LoopType::Restart;
    Ease m_ease = Ease::Linear;
    bool m_unscaled = false;
    bool m_paused = false;
    bool m_started = false;
    bool m_completed = false;
    bool m_killed = false;
    bool m_nested = false;  // owned and driven by a sequence
    bool m_hasTarget = false;
    double m_elapsed = 0.0;
    Handle<Object> m_target;
    const Object* m_targetOwner = nullptr;  // game object of a component or transform target
    std::function<void()> m_begin;
    std::function<void(float)> m_apply;
    Callback m_onStart, m_onUpdate, m_onComplete, m_onKill;
};

}  // namespace engine
