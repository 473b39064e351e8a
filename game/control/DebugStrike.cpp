/*
 * Polls the keyboard once a frame and drives the current cue directly. The strength is kept here
 * and reaches the cue only when the strike is made.
 */
#include "game/control/DebugStrike.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Input.h"
#include "game/control/PoolCue.h"
#include "game/rules/PoolRulesBase.h"
#include "game/table/GameManager.h"
#include "game/table/Pools.h"

namespace game {

using engine::Input;
using engine::KeyCode;

void DebugStrike::Update() {
    PoolRulesBase* rules = GameManager::Rules();
    Pools* pools = Pools::Instance();
    PoolCue* cue = pools ? pools->Cue() : nullptr;
    if (!rules || !cue || rules->State() != GlobalState::IDLE) return;
    // Unscaled time keeps the turn at 60 degrees a second whatever the time scale, or 6 with Left
    // Shift held.
    const float turn = 60.0f * engine::Time::unscaledDeltaTime() * (Input::GetKey(KeyCode::LeftShift) ? 0.1f : 1.0f);
    if (Input::GetKey(KeyCode::LeftArrow)) cue->Rotate(-turn);
    if (Input::GetKey(KeyCode::RightArrow)) cue->Rotate(turn);
    if (Input::GetKeyDown(KeyCode::UpArrow)) m_Power = std::min(1.0f, m_Power + 0.1f);
    if (Input::GetKeyDown(KeyCode::DownArrow)) m_Power = std::max(0.1f, m_Power - 0.1f);
    if (Input::GetKeyDown(KeyCode::Space)) {
        // Written before Fire, so the strike starts with the strength chosen here.
        cue->m_powerScalar = m_Power;
        cue->Fire();
    }
}

}  // namespace game
