/*
 * Connects named animation events to actions on game objects, such as setting animator parameters,
 * hiding or destroying objects, playing sounds and loading scenes. Awake registers the listeners
 * and Start plays the default clip. Two smaller components below react to the end of a clip
 * instead: one starts a spin, the other stops game time.
 */
#include "game/ui/AnimationTools.h"

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Animator.h"
#include "game/audio/AudioManager.h"

namespace game {

engine::Animator* AnimationTools::animator() const { return gameObject()->GetComponent<engine::Animator>(); }

void AnimationTools::Awake() {
    engine::Animator* a = animator();
    if (!a) return;
    // Listeners capture a handle and not a raw pointer, so an event that arrives after this
    // component is gone does nothing.
    engine::Handle<AnimationTools> self(this);
    auto bind = [&](const char* fn, void (AnimationTools::*m)(const std::string&)) {
        a->AddEventListener(fn, [self, m](const std::string& arg) {
            if (AnimationTools* t = self.Get()) (t->*m)(arg);
        });
    };
    // The animator passes a string to every listener; this variant drops it for actions that take
    // no argument.
    auto bind0 = [&](const char* fn, void (AnimationTools::*m)()) {
        a->AddEventListener(fn, [self, m](const std::string&) {
            if (AnimationTools* t = self.Get()) (t->*m)();
        });
    };
    // These strings are the event names to match, so each one, odd spelling included, must stay
    // equal to the name used in the animation data.
    bind("ActiveParam", &AnimationTools::ActiveParam);
    bind("FadeParam", &AnimationTools::FadeParam);
    bind("Trigger", &AnimationTools::Trigger);
    bind("PlaySound", &AnimationTools::PlaySound);
    bind("OnAnimationBegion", &AnimationTools::OnAnimationBegion);
    bind("OnAnimationEnd", &AnimationTools::OnAnimationEnd);
    bind0("ActiveFalse", &AnimationTools::ActiveFalse);
    bind0("ActiveObjectFalse", &AnimationTools::ActiveObjectFalse);
    bind0("DestroySelf", &AnimationTools::DestroySelf);
    bind0("DestroyObject", &AnimationTools::DestroyObject);
    bind0("LoadScene", &AnimationTools::LoadScene);
}

void AnimationTools::Start() {
    if (defaultAnimation.empty()) return;
    engine::LoggerHelper::Info("defaultAniamtion:" + defaultAnimation, false);
    // Awake has registered the listeners by now, so events at the very start of the clip are
    // heard.
    if (engine::Animator* a = animator()) a->Play(defaultAnimation);
}

void AnimationTools::ActiveParam(const std::string& name) {
    if (engine::Animator* a = animator()) a->SetBool(name, true);
}

void AnimationTools::FadeParam(const std::string& name) {
    if (engine::Animator* a = animator()) a->SetBool(name, false);
}

void AnimationTools::Trigger(const std::string& name) {
    if (engine::Animator* a = animator()) a->SetTrigger(name);
    // The main page shows no banner; this build has no banner to hide.
    if (name == "ToMain") engine::LoggerHelper::Info("ToMain!", false);
}

void AnimationTools::ActiveFalse() { gameObject()->SetActive(false); }

// Acts on receiver, whereas ActiveFalse acts on this object; DestroyObject and DestroySelf differ
// in the same way.
void AnimationTools::ActiveObjectFalse() {
    if (engine::GameObject* go = receiver.Get()) go->SetActive(false);
}

void AnimationTools::DestroySelf() { engine::Destroy(gameObject()); }

void AnimationTools::DestroyObject() {
    if (engine::GameObject* go = receiver.Get()) engine::Destroy(go);
}

void AnimationTools::LoadScene() {
    // A negative index means no scene was set; it is logged and the current scene stays.
    if (sceneIndex < 0) {
        engine::LoggerHelper::Warning("AnimationTools: LoadScene without a scene index on " + gameObject()->name(), false);
        return;
    }
    engine::SceneManager::LoadScene(sceneIndex);
}

void AnimationTools::PlaySound(const std::string& clip) { AudioManager::PlayClip(clip); }

void AnimationTools::OnAnimationBegion(const std::string& arg) {
    engine::LoggerHelper::Info("OnAnimationBegion " + arg, false);
    if (onAnimationBegin) onAnimationBegin(arg);
}

void AnimationTools::OnAnimationEnd(const std::string& arg) {
    engine::LoggerHelper::Info("OnAnimationEnd " + arg, false);
    // "Hide" is handled here and returns early, so onAnimationEnd is not called for it. Other
    // arguments go to the callback, if one is set.
    if (arg == "Hide") {
        if (engine::GameObject* go = receiver.Get()) go->SetActive(false);
        return;
    }
    if (onAnimationEnd) onAnimationEnd(arg);
}

void AnimationTriggerSpin::Awake() {
    engine::Animator* a = gameObject()->GetComponent<engine::Animator>();
    if (!a) return;
    engine::Handle<AnimationTriggerSpin> self(this);
    a->onClipEnd.Add(this, [self](const std::string& state) {
        AnimationTriggerSpin* me = self.Get();
        // Skipping the end of "Spin" keeps the spin from triggering itself again; when a clip of
        // another name ends, it starts the spin.
        if (!me || state == "Spin") return;
        if (auto* tools = me->gameObject()->GetComponent<AnimationTools>()) tools->Trigger("Spin");
    });
}

void PauseUIAnimation::Awake() {
    engine::Animator* a = gameObject()->GetComponent<engine::Animator>();
    if (!a) return;
    engine::Handle<PauseUIAnimation> self(this);
    a->onClipEnd.Add(this, [self](const std::string& state) {
        // Time stops only once the showState clip has ended, so the opening animation runs to its
        // end first. This class does not set the scale back.
        if (PauseUIAnimation* me = self.Get(); me && state == me->showState) engine::Time::SetTimeScale(0.0f);
    });
}

}  // namespace game
