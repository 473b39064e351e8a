#pragma once
#include <vector>

#include "engine/render/Pixmap.h"

namespace game {

// The balls' pictures, painted in code. Every function is pure: same arguments, same pixels.
//
// Ball textures are equirectangular for Mesh::Sphere: u = 0.25 faces +z and 0.75 faces -z, where
// the number circles sit; turn a ball (-90, 0, 0) to show a number to the top-down camera.
enum class SpecialBall { Bomb, Absorb, Singularity, Demon, Neutral };

engine::Pixmap BallTexture(int number, int width = 512);                 // 0 the cue ball, 1..7 solids, 8, 9..15 stripes
engine::Color BallColor(int number);                                      // the base colour of 1..15 (white for 0)
engine::Pixmap CustomBallTexture(engine::Color color, int width = 512);   // the mission's red, blue and yellow balls
engine::Color CustomBallColor(int which);                                 // 0 red, 1 blue, 2 yellow
engine::Pixmap SpecialBallTexture(SpecialBall kind, int width = 512);
// A flat top view of the ball for the HUD (numbered, shaded like a sphere), square.
engine::Pixmap BallIcon(int number, int size = 64);
engine::Pixmap CustomBallIcon(engine::Color color, int size = 64);
engine::Pixmap SpecialBallIcon(SpecialBall kind, int size = 64);

// A numbered ball's disc face on, `pixels` across: the number drawn by the font at the size it is
// shown at, so it stays sharp on screen however small the ball is. Alpha outside the disc.
engine::Pixmap BallNumberDisc(int number, int pixels);
// The disc's angular radius on the ball (radians from its centre), for what lays it on the sphere.
float BallNumberDiscAngle();

// Registers "BallsIcon/1".."BallsIcon/15" (and "BallsIcon/0") as sprites; idempotent.
void RegisterBallIcons();
// The same from icons already made (`icons[n]` is BallIcon(n, 64)).
void RegisterBallIcons(const std::vector<engine::Pixmap>& icons);

}  // namespace game
