#pragma once

namespace game {

// The snapping scrollers' curve: from `start` to `end` as `value` runs 0..1, fast at first and
// settling gently.
inline float EaseOutCubic(float start, float end, float value) {
    value -= 1.0f;
    return (end - start) * (value * value * value + 1.0f) + start;
}

}  // namespace game
