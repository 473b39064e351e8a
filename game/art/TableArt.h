#pragma once
#include <cstdint>

#include "engine/render/Pixmap.h"

namespace game {

// The table's pictures, painted in code. Every function is pure: same arguments, same pixels.
engine::Pixmap Cloth(int width, int height, engine::Color base, uint32_t seed = 7);  // felt with subtle noise
engine::Color ClothGreen();
engine::Color ClothBlue();
engine::Pixmap Wood(int width, int height, uint32_t seed = 11);   // warm grain along x
engine::Pixmap PocketHole(int size = 128);                        // dark hole with a soft lip, alpha outside
engine::Pixmap SoftShadow(int size = 64);                         // a blurred disc for balls' shadows
// A ball's shadow seen from above, for a quad 3 ball radii across centred under the ball: a dark
// contact patch where the ball sits and the cast shadow falling away from the light (which stands
// up and to the left of the screen), soft at its edge.
engine::Pixmap BallShadow(int size = 96);
engine::Pixmap SoftDot(int size = 32);                            // a white glint, soft to its rim

}  // namespace game
