#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

// What the clips of an object's Animator call: parameters and triggers, switching the object off,
// a scene load at the end of the scene-change curtain, a sound, and the begin and end messages a
// clip sends to its receiver. Clips reach it through animation events of the same names.
class AnimationTools : public engine::Component {
public:
    std::string defaultAnimation;  // played at start when set
    int sceneIndex = -1;           // what LoadScene loads
    engine::Handle<engine::GameObject> receiver;
    // The receiver's handlers of the begin and end messages.
    std::function<void(const std::string&)> onAnimationBegin;
    std::function<void(const std::string&)> onAnimationEnd;

    engine::Animator* animator() const;

    void ActiveParam(const std::string& name);
    void FadeParam(const std::string& name);
    void Trigger(const std::string& name);
    void ActiveFalse();
    void ActiveObjectFalse();
    void DestroySelf();
    void DestroyObject();
    void LoadScene();
    void PlaySound(const std::string& clip);
    void OnAnimationBegion(const std::string& arg);
    void OnAnimationEnd(const std::string& arg);

    void Awake() override;
    void Start() override;
};

// At the end of its clip it triggers "Spin" on its AnimationTools (a prize that spins on arrival).
class AnimationTriggerSpin : public engine::Component {
public:
    void Awake() override;
};

// The pause menu's show clip ends with the game stopped: time scale 0.
class PauseUIAnimation : public engine::Component {
public:
    std::string showState = "Show";
    void Awake() override;
};

}  // namespace game
