#pragma once
#include <string>

#include "engine/core/Delegate.h"

namespace game {

// What shared state asks of the launch screen. LaunchUIController subscribes while it exists, so
// with no launch screen the calls do nothing.
class LaunchScreenHooks {
public:
    // Show a stamina value (LaunchUIController::SetPhysical).
    static inline engine::Delegate1Args<int> SetPhysical;

    // The stamina display for a value: max(0, value) + "/" + 20, and the bar's fill in [0, 1].
    static std::string PhysicalText(int value);
    static float PhysicalFill(int value);
};

}  // namespace game
