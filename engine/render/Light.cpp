/*
 * Scans the current world's objects in order and returns the first enabled light on an active
 * object not pending destruction, else null.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Light* Light::Main() {
    World* w = World::Current();
    if (!w) return nullptr;
    for (auto& go : w->objects()) {
        if (!go->activeInHierarchy() || go->IsDestroyPending()) continue;
        if (Light* l = go->GetComponent<Light>())
            if (l->enabled()) return l;
    }
    return nullptr;
}

}  // namespace engine
