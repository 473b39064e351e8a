#pragma once
#include <cstdint>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace game {

namespace headless {
// The answer for one world and frame: asked by every ball's followers each frame, so the
// renderer is looked up once per world and frame and the rest is a compare here.
struct DrawsMemo {
    uint64_t serial = 0;
    int64_t frame = -1;
    bool draws = false;
};
inline DrawsMemo g_draws;
bool LookUpDraws(engine::World* w);
}  // namespace headless

// Whether the current world draws (has a renderer). A headless world (tests, the shot
// simulator, self-play) skips work that only feeds the picture; never logic.
inline bool WorldDraws() {
    engine::World* w = engine::World::Current();
    if (!w) return false;
    const headless::DrawsMemo& m = headless::g_draws;
    if (w->serial() == m.serial && engine::Time::frameCount() == m.frame) return m.draws;
    return headless::LookUpDraws(w);
}

}  // namespace game
