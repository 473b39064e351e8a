/*
 * Refills the shared memo for WorldDraws on the first question of a new world or frame, then
 * returns the answer.
 */
#include "game/core/Headless.h"

#include "engine/render/RenderSystem.h"

namespace game::headless {

bool LookUpDraws(engine::World* w) {
    g_draws.serial = w->serial();
    g_draws.frame = engine::Time::frameCount();
    g_draws.draws = w->GetSubsystem<engine::RenderSystem>() != nullptr;
    return g_draws.draws;
}

}  // namespace game::headless
