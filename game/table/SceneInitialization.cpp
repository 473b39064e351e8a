/*
 * Loads the scene's sound clips on start and unloads them on destruction, and lends out pre-built
 * objects by key. InitObject fills a pool with inactive objects and GetObject activates one of
 * them.
 */
#include "game/table/SceneInitialization.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/audio/AudioManager.h"

namespace game {

void SceneInitialization::Awake() {
    if (s_Instance && s_Instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    s_Instance = this;
}

void SceneInitialization::Start() { LoadClip(clipNames); }

void SceneInitialization::OnDestroy() {
    // A duplicate that Awake rejected stops here, so it does not unload the clips the surviving
    // instance uses.
    if (s_Instance.Get() != this) return;
    for (const auto& n : clipNames) AudioManager::Unload(n);
    s_Instance.Reset();
}

void SceneInitialization::LoadClip(const std::vector<std::string>& names) {
    for (const auto& n : names) AudioManager::Load(n);
}

void SceneInitialization::InitObject(const std::string& key, int count,
                                     const std::function<engine::GameObject*(engine::Transform*)>& make) {
    auto& pool = m_TempPool[key];
    while (static_cast<int>(pool.size()) < count) {
        engine::GameObject* go = make(transform());
        // Without this exit a failing make would loop forever, as the pool would not grow.
        if (!go) break;
        go->SetActive(false);
        pool.emplace_back(go);
    }
}

// Inactive means free: a user gives an object back by deactivating it. An exhausted pool returns
// null and does not grow.
engine::GameObject* SceneInitialization::GetObject(const std::string& key) {
    auto it = m_TempPool.find(key);
    if (it == m_TempPool.end()) return nullptr;
    for (auto& h : it->second)
        if (engine::GameObject* go = h.Get(); go && !go->activeSelf()) {
            go->SetActive(true);
            return go;
        }
    return nullptr;
}

size_t SceneInitialization::PoolSize(const std::string& key) const {
    auto it = m_TempPool.find(key);
    return it == m_TempPool.end() ? 0 : it->second.size();
}

}  // namespace game
