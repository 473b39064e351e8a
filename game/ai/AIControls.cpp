#include "game/ai/AIControls.h"

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/ai/AIPlayer.h"
#include "game/control/CueAndGuidelines.h"
#include "game/control/PoolCue.h"
#include "game/control/ShotControls.h"
#include "game/table/Pools.h"
#include "game/table/WhiteBall.h"

namespace game {

using engine::Vector3;

float AIControls::GetRotationAngleAtWorld(const Vector3& worldPoint) {
    Pools* pools = Pools::Instance();
    PoolCue* stick = Pools::CurrentCue();
    WhiteBall* cue = pools ? pools->CueBall() : nullptr;
    if (!stick || !cue) return 0;
    Vector3 d = worldPoint - cue->position();
    d.y = 0;
    const Vector3 f = stick->transform()->forward();
    return engine::SignedAngle(Vector3(f.x, 0, f.z), d, engine::Vec3::up);
}

// With the HUD up, the guide lines pull the cue image back and strike it forward as they do for a
// person; without one (self-play, tools) the cue is reached directly, with the same delay.
void AIControls::AdjustingChange(float value) {
    if (CueAndGuidelines* lines = ShotControls::Current().cueAndLines.Get()) {
        lines->AdjustingChange(value);
        return;
    }
    if (PoolCue* stick = Pools::CurrentCue()) stick->m_powerScalar = value;
}

void AIControls::ReleaseCue(AIPlayer* host) {
    if (CueAndGuidelines* lines = ShotControls::Current().cueAndLines.Get()) {
        lines->ReleaseCue();
        return;
    }
    if (!host) return;
    host->Invoke([] {
        if (PoolCue* stick = Pools::CurrentCue()) stick->Fire();
    }, kFireDelay);
}

void AIControls::SetGlobalMask(bool on) {
    if (auto& set = ShotControls::Current().setGlobalMask) set(on);
}

}  // namespace game
