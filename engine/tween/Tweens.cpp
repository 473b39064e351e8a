/*
 * Builds ready-made tweens for transforms, plain floats, delayed calls and sequences, and
 * registers each with the current world's manager. The transform factories share one pattern: a
 * begin function stores the start value when the tween starts, and an apply function blends from
 * it to the target value. Because the start is read that late, a delayed tween picks up wherever
 * the object is by then.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/LoggerHelper.h"

namespace engine {

// Without a world the tween is still returned, so callers can chain options on it without a null
// check, but nothing drives it.
TweenPtr Tweens::Register(const TweenPtr& tween, Object* target) {
    if (target) tween->SetTarget(target);
    if (TweenManager* m = TweenManager::Get()) {
        m->Add(tween);
    } else {
        LoggerHelper::Warning("Tweens: no world is running; the tween will not move", false);
    }
    return tween;
}

namespace {

// Holds the transform through a handle and looks it up on each call, so both functions do nothing
// once the transform is gone.
TweenPtr TransformTween(Transform* t, float duration, std::function<void(Transform&)> begin,
                        std::function<void(Transform&, float)> apply) {
    Handle<Transform> h(t);
    auto tw = std::make_shared<Tween>(
        duration,
        [h, begin] {
            if (Transform* tr = h.Get()) begin(*tr);
        },
        [h, apply](float e) {
            if (Transform* tr = h.Get()) apply(*tr, e);
        });
    return tw;
}

}  // namespace

TweenPtr Tweens::Move(Transform* t, const Vector3& to, float duration) {
    // The begin and apply functions are separate closures, so the start value lives in shared
    // storage that one fills and the other reads.
    auto from = std::make_shared<Vector3>();
    return Register(TransformTween(
                        t, duration, [from](Transform& tr) { *from = tr.position(); },
                        [from, to](Transform& tr, float e) { tr.SetPosition(detail::TweenLerp(*from, to, e)); }),
                    t);
}

TweenPtr Tweens::LocalMove(Transform* t, const Vector3& to, float duration) {
    auto from = std::make_shared<Vector3>();
    return Register(
        TransformTween(
            t, duration, [from](Transform& tr) { *from = tr.localPosition(); },
            [from, to](Transform& tr, float e) { tr.SetLocalPosition(detail::TweenLerp(*from, to, e)); }),
        t);
}

namespace {

TweenPtr RotateTween(Transform* t, const Vector3& eulerTo, float duration, RotateMode mode, bool local) {
    // Blends the Euler angles themselves, so turns of more than 360 degrees are kept: going from 0
    // to 720 on one axis spins twice. A quaternion holds only the final orientation and would lose
    // those turns.
    if (mode == RotateMode::Beyond360) {
        auto from = std::make_shared<Vector3>();
        return TransformTween(
            t, duration, [from, local](Transform& tr) { *from = local ? tr.localEulerAngles() : tr.eulerAngles(); },
            [from, eulerTo, local](Transform& tr, float e) {
                const Vector3 v = detail::TweenLerp(*from, eulerTo, e);
                if (local) tr.SetLocalEulerAngles(v);
                else tr.SetEulerAngles(v);
            });
    }
    auto from = std::make_shared<Quaternion>();
    const Quaternion to = QuatFromEuler(eulerTo);
    return TransformTween(
        t, duration, [from, local](Transform& tr) { *from = local ? tr.localRotation() : tr.rotation(); },
        [from, to, local](Transform& tr, float e) {
            // Shortest way round: flip the end when the two lie in opposite hemispheres.
            const Quaternion end = glm::dot(*from, to) < 0.0f ? -to : to;
            // From the end onwards the exact target is written, not a slerp result with rounding
            // in it or the sign-flipped copy. Normalizing keeps the blended values unit length.
            const Quaternion q = e >= 1.0f ? to : glm::normalize(glm::slerp(*from, end, e));
            if (local) tr.SetLocalRotation(q);
            else tr.SetRotation(q);
        });
}

}  // namespace

TweenPtr Tweens::Rotate(Transform* t, const Vector3& eulerTo, float duration, RotateMode mode) {
    return Register(RotateTween(t, eulerTo, duration, mode, false), t);
}

TweenPtr Tweens::LocalRotate(Transform* t, const Vector3& eulerTo, float duration, RotateMode mode) {
    return Register(RotateTween(t, eulerTo, duration, mode, true), t);
}

TweenPtr Tweens::Scale(Transform* t, const Vector3& to, float duration) {
    auto from = std::make_shared<Vector3>();
    return Register(
        TransformTween(
            t, duration, [from](Transform& tr) { *from = tr.localScale(); },
            [from, to](Transform& tr, float e) { tr.SetLocalScale(detail::TweenLerp(*from, to, e)); }),
        t);
}

// The start value is given up front, so there is no begin function. The target is optional and
// serves only to tie the tween's lifetime to an object and to let Kill find it.
TweenPtr Tweens::Float(float from, float to, float duration, std::function<void(float)> onValue, Object* target) {
    auto tw = std::make_shared<Tween>(duration, nullptr, [from, to, onValue](float e) {
        if (onValue) onValue(detail::TweenLerp(from, to, e));
    });
    return Register(tw, target);
}

// A zero-length tween finishes on the first update that reaches its delay, and its completion is
// the call. Killing it earlier drops the call, while killing it with complete set runs the
// function at once.
TweenPtr Tweens::DelayedCall(float delay, std::function<void()> fn, Object* target) {
    auto tw = std::make_shared<Tween>(0.0f, nullptr, nullptr);
    tw->SetDelay(delay);
    tw->OnComplete(std::move(fn));
    return Register(tw, target);
}

// The sequence is registered while still empty, so it must be filled before the manager starts it;
// tweens added after that are ignored with a warning.
SequencePtr Tweens::Sequence(Object* target) {
    // The namespace is spelled out because plain Sequence would name this member function here.
    auto seq = std::make_shared<engine::Sequence>();
    Register(seq, target);
    return seq;
}

int Tweens::Kill(const Object* target, bool complete) {
    TweenManager* m = TweenManager::Get();
    // With no world there is nothing to kill, so the count is 0.
    return m ? m->Kill(target, complete) : 0;
}

}  // namespace engine
