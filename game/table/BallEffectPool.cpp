/*
 * Fills the scene's named effect pools and plays bursts from them; EnsurePool has to run first for
 * a key, or Play may find nothing to take and returns false.
 */
#include "game/table/BallEffectPool.h"

#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/render/ParticleBurst.h"
#include "game/table/SceneInitialization.h"

namespace game {

void BallEffectPool::EnsurePool(const std::string& key, int count, const std::string& path) {
    SceneInitialization* init = SceneInitialization::Instance();
    if (!init || !engine::Resources::Has(path)) return;
    // The builder holds its own copy of the path, so it stays valid however long the pool keeps
    // it.
    init->InitObject(key, count, [path](engine::Transform* parent) { return engine::Resources::Instantiate(path, parent); });
}

bool BallEffectPool::Play(const std::string& key, const engine::Vector3& position) {
    SceneInitialization* init = SceneInitialization::Instance();
    // A scene without SceneInitialization and a pool with nothing to give both end in the same
    // false.
    engine::GameObject* go = init ? init->GetObject(key) : nullptr;
    if (!go) return false;
    go->transform()->SetPosition(position);
    // A pooled burst played once when it was made; every later use starts it again.
    for (engine::ParticleBurst* burst : go->GetComponentsInChildren<engine::ParticleBurst>()) burst->Play();
    return true;
}

}  // namespace game
