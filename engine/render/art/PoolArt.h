#pragma once
#include <memory>
#include <string>

#include "engine/render/Pixmap.h"
#include "engine/render/Sprite.h"

namespace engine::art {

// The game's pictures, painted in code. Every function is pure: same arguments, same pixels.
//
// Ball textures are equirectangular for Mesh::Sphere: u = 0.25 faces +z and 0.75 faces -z, where
// the number circles sit; turn a ball (-90, 0, 0) to show a number to the top-down camera.
enum class SpecialBall { Bomb, Absorb, Singularity, Demon, Neutral };

Pixmap BallTexture(int number, int width = 512);          // 0 the cue ball, 1..7 solids, 8, 9..15 stripes
Color BallColor(int number);                               // the base colour of 1..15 (white for 0)
Pixmap CustomBallTexture(Color color, int width = 512);    // the mission's red, blue and yellow balls
Color CustomBallColor(int which);                          // 0 red, 1 blue, 2 yellow
Pixmap SpecialBallTexture(SpecialBall kind, int width = 512);
// A flat top view of the ball for the HUD (numbered, shaded like a sphere), square.
Pixmap BallIcon(int number, int size = 64);
Pixmap CustomBallIcon(Color color, int size = 64);
Pixmap SpecialBallIcon(SpecialBall kind, int size = 64);

Pixmap Cloth(int width, int height, Color base, uint32_t seed = 7);  // felt with subtle noise
Color ClothGreen();
Color ClothBlue();
Pixmap Wood(int width, int height, uint32_t seed = 11);              // warm grain along x
Pixmap PocketHole(int size = 128);                                  // dark hole with a soft lip, alpha outside
Pixmap SoftShadow(int size = 64);                                   // a blurred disc for balls' shadows
Pixmap SoftDot(int size = 32);                                      // a particle

// Registers "BallsIcon/1".."BallsIcon/15" (and "BallsIcon/0") as sprites; idempotent.
void RegisterBallIcons();
// A texture from a pixmap, with trilinear filtering and the given wrap.
std::shared_ptr<Texture> MakeTexture(const Pixmap& p, const std::string& name, bool repeat = false);

}  // namespace engine::art
