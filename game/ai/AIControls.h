#pragma once
#include "engine/core/Math.h"

namespace game {

class AIPlayer;

// The controls a person uses, as the computer reaches them: the HUD's aim pointer, the guide
// lines' strength and release, the global mask.
class AIControls {
public:
    // The signed turn (degrees) that would point the cue at the world point.
    static float GetRotationAngleAtWorld(const engine::Vector3& worldPoint);
    static void AdjustingChange(float value);
    // Strikes and fires shortly after; `host` runs the delay when there is no HUD.
    static void ReleaseCue(AIPlayer* host);
    static void SetGlobalMask(bool on);
    // The delay between the release and the shot.
    static constexpr float kFireDelay = 0.06f;
};

}  // namespace game
