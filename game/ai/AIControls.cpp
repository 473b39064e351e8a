#include "game/ai/AIControls.h"

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/ai/AIPlayer.h"
#include "game/control/PoolCue.h"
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

void AIControls::AdjustingChange(float value) {
    if (PoolCue* stick = Pools::CurrentCue()) stick->m_powerScalar = value;
}

void AIControls::ReleaseCue(AIPlayer* host) {
    if (!host) return;
    host->Invoke([] {
        if (PoolCue* stick = Pools::CurrentCue()) stick->Fire();
    }, kFireDelay);
}

void AIControls::SetGlobalMask(bool) {}

}  // namespace game
