#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Animator;

// A named call at a time inside a clip ("StarAnimEndOnce", "OnAnimationEnd" with "Hide", ...).
struct AnimationEvent {
    float time = 0.0f;
    std::string function;
    std::string stringParameter;
};

// What a state plays: a function that builds the clip's tweens on the animator's object (hand
// each to Animator::Track so a state change stops them), a length, and timed events.
struct AnimationClip {
    float length = 0.0f;
    bool loop = false;
    std::function<void(Animator&)> play;
    std::vector<AnimationEvent> events;
};

}  // namespace engine
