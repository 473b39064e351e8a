#pragma once
#include "engine/render/Pixmap.h"
#include "game/core/GameTypes.h"

namespace engine {
class ParticleBurst;
}

namespace game {

// The looks of the mission's balls and of their effects.
//
// The ball texture of a mission kind (the coloured scoring balls and the five special balls),
// laid out like BallTexture: its label faces +z, so turn the ball (-90, 0, 0) to show it to the
// top-down camera. Any other kind gets the plain cue-ball look.
engine::Pixmap MissionBallTexture(BallType type, int width = 256);

// The bursts the special balls set off: a bomb's blast (a white-hot core, a wide spray of fire and
// pale smoke that stays a moment, all readable on a dark cloth), an absorb ball's swallow (a
// tight violet puff) and a singularity ball's break (flat cyan-white sparks along the cloth).
// Each sets count, speed, life, size and colours.
void StyleExplosionCore(engine::ParticleBurst& burst);
void StyleExplosion(engine::ParticleBurst& burst);
void StyleExplosionSmoke(engine::ParticleBurst& burst);
void StyleAbsorbFlash(engine::ParticleBurst& burst);
void StyleBreakFlash(engine::ParticleBurst& burst);

}  // namespace game
