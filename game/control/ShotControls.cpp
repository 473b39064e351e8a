#include "game/control/ShotControls.h"

#include "engine/core/WorldLocal.h"

namespace game {

namespace {
// Each battle world has its own HUD, so its own controls.
engine::WorldLocal<ShotControls> s_controls;
}  // namespace

ShotControls& ShotControls::Current() { return s_controls.Get(); }

}  // namespace game
