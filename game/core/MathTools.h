#pragma once
#include <array>

#include "engine/core/Math.h"

namespace game {

// Geometry helpers shared by aiming, the computer opponent and the tutorials.
class MathTools {
public:
    // The scene camera's screen point of v, as a world point of the UI camera at depth 0.
    static engine::Vector3 World2UI(const engine::Vector3& v);
    static engine::Vector3 Clamp3(const engine::Vector3& v, const engine::Vector3& min, const engine::Vector3& max);
    // Degrees; the dot product is not clamped (parallel vectors may give NaN).
    static float AngleBetween(const engine::Vector3& v1, const engine::Vector3& v2);
    static float AngleBetween(const engine::Vector2& v1, const engine::Vector2& v2);
    // The two unit perpendiculars, the one with a positive second component first.
    static std::array<engine::Vector2, 2> PerpendicularVector2D(engine::Vector2 v);
    // Wraps value into [min, max).
    static float Roll(float min, float max, float value);
    static int Roll(int min, int max, int value);
    static int Round2Number(int x, int n);
    static int Round2Number(float x, int n);
};

}  // namespace game
