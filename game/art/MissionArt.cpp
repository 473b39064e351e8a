/*
 * Picks the painted texture for a mission ball's kind and presets the particle bursts that go with
 * the special balls. The texture side only dispatches to the painters in BallArt. The burst side
 * overwrites settings on a burst the caller owns and does not start it. Core, fire and smoke work
 * as layers of one blast, with lifetimes of 0.8, 1.3 and 1.9.
 */
#include "game/art/MissionArt.h"

#include "engine/render/ParticleBurst.h"
#include "game/art/BallArt.h"

namespace game {

using engine::Color;

engine::Pixmap MissionBallTexture(BallType type, int width) {
    switch (type) {
        case BallType::REDCUSTOM: return CustomBallTexture(CustomBallColor(0), width);
        case BallType::BLUECUSTOM: return CustomBallTexture(CustomBallColor(1), width);
        case BallType::YELLOWCUSTOM: return CustomBallTexture(CustomBallColor(2), width);
        case BallType::BOMB: return SpecialBallTexture(SpecialBall::Bomb, width);
        case BallType::ABSORB: return SpecialBallTexture(SpecialBall::Absorb, width);
        case BallType::SINGULARITY: return SpecialBallTexture(SpecialBall::Singularity, width);
        case BallType::JIANGYOU: return SpecialBallTexture(SpecialBall::Neutral, width);
        case BallType::DEMON: return SpecialBallTexture(SpecialBall::Demon, width);
        // A kind without a case above draws as the cue ball, number 0, instead of failing.
        default: return BallTexture(0, width);
    }
}

void StyleExplosionCore(engine::ParticleBurst& b) {
    b.count = 14;
    b.lifetime = 0.8f;
    b.speedMin = 0.05f;
    // At a steady speed a particle covers at most 0.5 * 0.8 = 0.4 units, so the core stays put
    // while the fire layer reaches 3.6 * 1.3 = 4.68.
    b.speedMax = 0.5f;
    b.sizeStart = 1.0f;
    b.sizeEnd = 0.35f;
    b.startColor = Color(1.0f, 1.0f, 0.85f, 1);
    // End alpha is 0 in each preset, so particles fade out rather than vanish when their life
    // ends.
    b.endColor = Color(1.0f, 0.45f, 0.1f, 0);
    b.gravity = engine::Vector3(0.0f);
    b.spreadAngle = 180.0f;
    b.flattenToPlane = true;
}

void StyleExplosion(engine::ParticleBurst& b) {
    b.count = 90;
    b.lifetime = 1.3f;
    b.speedMin = 0.8f;
    b.speedMax = 3.6f;
    b.sizeStart = 0.42f;
    b.sizeEnd = 0.08f;
    b.startColor = Color(1.0f, 0.95f, 0.6f, 1);
    b.endColor = Color(1.0f, 0.25f, 0.05f, 0);
    b.gravity = engine::Vector3(0.0f);
    b.spreadAngle = 180.0f;
    b.flattenToPlane = true;
}

void StyleExplosionSmoke(engine::ParticleBurst& b) {
    b.count = 30;
    b.lifetime = 1.9f;
    b.speedMin = 0.3f;
    b.speedMax = 1.3f;
    // Only the smoke grows as it ages, thinning from alpha 0.75 as it spreads.
    b.sizeStart = 0.4f;
    b.sizeEnd = 1.0f;
    b.startColor = Color(0.62f, 0.58f, 0.55f, 0.75f);
    b.endColor = Color(0.35f, 0.35f, 0.35f, 0);
    // Positive y makes this gravity lift the smoke; the other presets have none.
    b.gravity = engine::Vector3(0, 0.3f, 0);
    b.spreadAngle = 180.0f;
    b.flattenToPlane = true;
}

void StyleAbsorbFlash(engine::ParticleBurst& b) {
    b.count = 28;
    b.lifetime = 0.45f;
    b.speedMin = 0.4f;
    b.speedMax = 1.4f;
    b.sizeStart = 0.2f;
    b.sizeEnd = 0.02f;
    b.startColor = Color(0.92f, 0.75f, 1.0f, 1);
    b.endColor = Color(0.45f, 0.1f, 0.75f, 0);
    b.gravity = engine::Vector3(0.0f);
    b.spreadAngle = 180.0f;
    b.flattenToPlane = true;
}

void StyleBreakFlash(engine::ParticleBurst& b) {
    b.count = 36;
    b.lifetime = 0.5f;
    b.speedMin = 1.0f;
    b.speedMax = 3.0f;
    b.sizeStart = 0.14f;
    b.sizeEnd = 0.02f;
    b.startColor = Color(0.85f, 0.97f, 1.0f, 1);
    b.endColor = Color(0.2f, 0.5f, 1.0f, 0);
    b.gravity = engine::Vector3(0.0f);
    b.spreadAngle = 180.0f;
    b.flattenToPlane = true;
}

}  // namespace game
