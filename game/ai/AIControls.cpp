#include "game/ai/AIControls.h"

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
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

// With the HUD up, the guide lines pull the cue image back as they do for a person; without one
// (tools) the cue is reached directly.
void AIControls::AdjustingChange(float value) {
    if (CueAndGuidelines* lines = ShotControls::Current().cueAndLines.Get()) {
        lines->AdjustingChange(value);
        return;
    }
    if (PoolCue* stick = Pools::CurrentCue()) stick->m_powerScalar = value;
}

void AIControls::Release(const ShotParams& shot) {
    if (PoolCue* stick = Pools::CurrentCue()) stick->Release(shot);
}

void AIControls::SetGlobalMask(bool on) {
    if (auto& set = ShotControls::Current().setGlobalMask) set(on);
}

}  // namespace game
