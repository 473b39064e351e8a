#include "game/core/Headless.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace game {

bool WorldDraws() {
    engine::World* w = engine::World::Current();
    if (!w) return false;
    // Asked by every ball's followers each frame: looked up once per world and frame.
    static uint64_t s_serial = 0;
    static int64_t s_frame = -1;
    static bool s_draws = false;
    if (w->serial() != s_serial || engine::Time::frameCount() != s_frame) {
        s_serial = w->serial();
        s_frame = engine::Time::frameCount();
        s_draws = w->GetSubsystem<engine::RenderSystem>() != nullptr;
    }
    return s_draws;
}

}  // namespace game
