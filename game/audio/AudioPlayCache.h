#pragma once
#include <string>

namespace game {

// A clip name in cool-down and the seconds it has left.
struct AudioPlayCache {
    std::string audioName;
    float time = 0.0f;
};

}  // namespace game
