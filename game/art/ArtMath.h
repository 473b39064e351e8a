/*
 * Stateless inline helpers: ValueNoise blends Rand01 values, which come from Hash, so equal inputs
 * give equal pixels, while Smooth and Mix soften and blend edges.
 */
#pragma once
#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/Color.h"

// Shared by the art painters only: hashing, noise and blending on pixels.
namespace game::artmath {

constexpr float kPi = 3.14159265358979f;

// The edges may come in falling order, which turns the step round: Smooth(0.05, 0.02, 0.035) is
// 0.5, and smaller x gives more. They must differ, as their difference is the divisor.
inline float Smooth(float e0, float e1, float x) {
    const float t = engine::Mathf::Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

inline uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
// The low 24 bits over their largest value, so both 0 and 1 can occur.
inline float Rand01(uint32_t x, uint32_t y, uint32_t seed) { return (Hash(x, y, seed) & 0xFFFFFF) / 16777215.0f; }

// Smooth value noise with wrapping period `px` x `py` cells.
inline float ValueNoise(float x, float y, uint32_t seed, int px, int py) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float tx = x - x0, ty = y - y0;
    auto at = [&](int i, int j) {
        // The second modulo lifts negative cells: -1 with a period of 4 becomes 3.
        i = ((i % px) + px) % px;
        j = ((j % py) + py) % py;
        return Rand01(static_cast<uint32_t>(i), static_cast<uint32_t>(j), seed);
    };
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

inline engine::Color Mix(engine::Color a, engine::Color b, float t) { return a + (b - a) * engine::Mathf::Clamp01(t); }

}  // namespace game::artmath
