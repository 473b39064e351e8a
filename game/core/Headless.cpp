#include "game/core/Headless.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace game {

bool WorldDraws() {
    engine::World* w = engine::World::Current();
    return w && w->GetSubsystem<engine::RenderSystem>() != nullptr;
}

}  // namespace game
