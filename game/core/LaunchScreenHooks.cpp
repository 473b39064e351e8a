/*
 * Turns a stamina value into its label and bar fill: 25 shows as 25/20 with a full bar, -3 as 0/20
 * with an empty one.
 */
#include "game/core/LaunchScreenHooks.h"

#include <algorithm>

#include "game/core/ConstantData.h"

namespace game {

std::string LaunchScreenHooks::PhysicalText(int value) {
    return std::to_string(std::max(0, value)) + "/" + std::to_string(ConstantData::maxPhysical);
}

float LaunchScreenHooks::PhysicalFill(int value) {
    return std::clamp(static_cast<float>(std::max(0, value)) / ConstantData::maxPhysical, 0.0f, 1.0f);
}

}  // namespace game
