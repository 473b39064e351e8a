#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace engine {

// Linear RGBA in 0..1, the same vector type as the rest of the math so it lerps and scales.
using Color = glm::vec4;

namespace Colors {
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color black{0, 0, 0, 1};
inline constexpr Color clear{0, 0, 0, 0};
inline constexpr Color red{1, 0, 0, 1};
inline constexpr Color green{0, 1, 0, 1};
inline constexpr Color blue{0, 0, 1, 1};
inline constexpr Color yellow{1, 0.92f, 0.016f, 1};
inline constexpr Color gray{0.5f, 0.5f, 0.5f, 1};
}  // namespace Colors

// "#rrggbb" or "#rrggbbaa" (the '#' optional); `fallback` when it does not parse.
Color ColorFromHex(const std::string& hex, Color fallback = Colors::white);
std::string ColorToHex(const Color& c, bool withAlpha = false);
Color Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
inline Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
inline Color LerpColor(const Color& a, const Color& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }

}  // namespace engine
