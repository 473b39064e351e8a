#pragma once
#include <optional>

#include "engine/core/Math.h"

namespace game {

// One stroke of the cue: where it points, how hard, where the tip meets the ball and how steeply
// the cue stands. The power slider, the computer, the shot simulator and the tests all strike the
// cue ball with one of these, through PoolCue::Strike.
struct ShotParams {
    // Towards this world point (its height is ignored); wins over aimDirection.
    std::optional<engine::Vector3> aimPoint;
    // Along this direction on the table. With neither set the cue strikes where it points now.
    std::optional<engine::Vector3> aimDirection;
    // 0..1 as the slider delivers it (after its curve).
    float strength = 1.0f;
    // The tip's offset on the ball face, each axis -1..1 (x to the right, y up).
    engine::Vector2 spin{0.0f};
    // Cue elevation in degrees, 0..90 (massé).
    float elevation = 0.0f;

    bool aimed() const { return aimPoint.has_value() || aimDirection.has_value(); }
};

}  // namespace game
