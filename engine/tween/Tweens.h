#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// Fast turns the short way to the end rotation; Beyond360 blends the Euler angles themselves,
// so an end angle of -3000 spins the object several times.
enum class RotateMode { Fast, Beyond360 };

namespace detail {
template <class T>
T TweenLerp(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}
inline Quaternion TweenLerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, t); }
}  // namespace detail

// Factories of the running world's tweens. Every tween starts at once (after its delay) and is
// driven by the world's TweenManager; start values are read when it starts.
class Tweens {
public:
    static TweenPtr Move(Transform* t, const Vector3& to, float duration);
    static TweenPtr LocalMove(Transform* t, const Vector3& to, float duration);
    static TweenPtr Rotate(Transform* t, const Vector3& eulerTo, float duration, RotateMode mode = RotateMode::Fast);
    static TweenPtr LocalRotate(Transform* t, const Vector3& eulerTo, float duration,
                                RotateMode mode = RotateMode::Fast);
    static TweenPtr Scale(Transform* t, const Vector3& to, float duration);
    static TweenPtr Scale(Transform* t, float to, float duration) { return Scale(t, Vector3(to), duration); }

    // Any value with +, - and * float (float, vectors, colours) through a getter and a setter.
    // Pass the object that owns the value as `target` so the tween dies with it and Kill finds it.
    template <class T, class Get, class Set>
    static TweenPtr To(Get get, Set set, T to, float duration, Object* target = nullptr) {
        auto from = std::make_shared<T>();
        auto tw = std::make_shared<Tween>(
            duration, [get, from] { *from = get(); },
            [set, from, to](float e) { set(detail::TweenLerp(*from, to, e)); });
        return Register(tw, target);
    }
    // The alpha (`.a`) of a colour only; the other channels are left as they are.
    template <class Get, class Set>
    static TweenPtr Fade(Get get, Set set, float alpha, float duration, Object* target = nullptr) {
        auto from = std::make_shared<float>(0.0f);
        auto tw = std::make_shared<Tween>(
            duration, [get, from] { *from = static_cast<float>(get().a); },
            [get, set, from, alpha](float e) {
                auto c = get();
                c.a = detail::TweenLerp(*from, alpha, e);
                set(c);
            });
        return Register(tw, target);
    }
    // A plain number from `from` to `to`, handed to `onValue` on every step.
    static TweenPtr Float(float from, float to, float duration, std::function<void(float)> onValue,
                          Object* target = nullptr);
    // Calls `fn` once `delay` seconds have passed.
    static TweenPtr DelayedCall(float delay, std::function<void()> fn, Object* target = nullptr);
    static SequencePtr Sequence(Object* target = nullptr);

    // See TweenManager::Kill.
    static int Kill(const Object* target, bool complete = false);

private:
    static TweenPtr Register(const TweenPtr& tween, Object* target);
};

}  // namespace engine
