#pragma once

namespace game {

// The game's fixed physics constants.
struct GameConfig {
    static constexpr float BALL_MASS = 3.0f;
    static constexpr float VELOCITY_DRAG = 0.5f;           // rolling resistance, units/s per second
    static constexpr float ANGULAR_VELOCITY_DRAG = 10.0f;  // side-spin decay rate from turn 2 on
    static constexpr float MAX_IMPULSE = 62.0f;            // a full-power shot
};

}  // namespace game
