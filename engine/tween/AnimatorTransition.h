#pragma once
#include <string>
#include <vector>

namespace engine {

enum class AnimatorConditionMode {
    If,        // a bool that is true, or a trigger that is set
    IfNot,     // a bool that is false
    Greater,   // int or float above the threshold
    Less,      // int or float below the threshold
    Equals,    // int equal to the threshold
    NotEqual,  // int not equal to the threshold
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

// A move from one state (or from any state, when `from` is empty) to another when every
// condition holds and, with `hasExitTime`, once the state has played `exitTime` of its clip
// (1 = the clip's end). Triggers used by a transition are consumed when it is taken.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // Only for transitions from any state: may it restart the state it is already in?
    bool canTransitionToSelf = false;
};

}  // namespace engine
