#pragma once
#include "engine/core/Math.h"

namespace game {

// The table's measurements, in world units (a ball's radius is 0.12). The playing surface is the
// area inside the cushion noses, centred on the origin, cloth top at y = 0; +x runs to the foot
// (rack) end, +z to the top of the screen.
namespace TableGeometry {
inline constexpr float BallRadius = 0.12f;
inline constexpr float HalfLength = 5.3f;  // x
inline constexpr float HalfWidth = 2.65f;  // z
// The cushion nose meets a ball at 1.27 radii above the cloth, so it pushes rolling balls down
// instead of lifting them.
inline constexpr float NoseHeight = 0.152f;
inline constexpr float NoseTilt = 15.7f;  // degrees the inner face leans down
inline constexpr float CushionDepth = 0.45f;
inline constexpr float CushionHeight = 0.3f;
inline constexpr float RailOuter = 0.55f;  // from the nose line to the outside of the wooden rail
// Pocket openings: a corner cushion stops this far from the corner, a middle one this far from x = 0.
inline constexpr float CornerMouth = 0.34f;
inline constexpr float MiddleMouth = 0.27f;
// Open cloth around the holes: a square at each corner, a notch at each middle pocket.
inline constexpr float CornerCut = 0.17f;
inline constexpr float MiddleCutHalfWidth = 0.24f;
inline constexpr float MiddleCutDepth = 0.14f;
// Hole centres sit a little outside the surface.
inline constexpr float CornerHoleOffset = 0.06f;
inline constexpr float MiddleHoleOffset = 0.10f;
inline constexpr float HoleRadius = 0.24f;

// The spots: the cue ball's at the head string's centre, the black in the middle of the rack with
// the apex ball on the foot spot.
inline engine::Vector3 CueBallSpot() { return {-HalfLength * 0.5f, BallRadius, 0.0f}; }
inline engine::Vector3 FootSpot() { return {HalfLength * 0.5f, BallRadius, 0.0f}; }
inline engine::Vector3 BlackSpot() { return {HalfLength * 0.5f + 1.732f * 2.0f * (BallRadius + 0.0001f), BallRadius, 0.0f}; }
}  // namespace TableGeometry

}  // namespace game
