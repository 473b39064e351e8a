#pragma once
#include "engine/core/Math.h"
#include "game/control/ShotParams.h"

namespace game {

// The controls a person uses, as the computer reaches them: the HUD's aim pointer, the guide
// lines' strength, the cue's release, the global mask.
class AIControls {
public:
    // The signed turn (degrees) that would point the cue at the world point.
    static float GetRotationAngleAtWorld(const engine::Vector3& worldPoint);
    static void AdjustingChange(float value);
    // Lets the shot go as the slider does: the cue strokes and strikes shortly after.
    static void Release(const ShotParams& shot);
    static void SetGlobalMask(bool on);
};

}  // namespace game
