/*
 * Keeps the process-wide table of scene builders and forwards load requests to the current world.
 * Nothing is built here: a load only leaves a request with the world, and without a current world
 * no request is made.
 */
#include "engine/core/Scene.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/core/World.h"

namespace engine {

namespace {
std::map<int, SceneManager::Entry>& Registry() {
    // Created on first use, so registering during static initialisation works in any order.
    static std::map<int, SceneManager::Entry> r;
    return r;
}
}  // namespace

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    // The returned pointers are borrowed; the world keeps ownership.
    for (const auto& go : m_world->objects())
        if (go->scene() == this && !go->transform()->parent() && !go->IsDestroyPending()) out.push_back(go.get());
    return out;
}

void SceneManager::RegisterScene(int buildIndex, const std::string& name, Builder builder) {
    // Registering an index again replaces its entry.
    Registry()[buildIndex] = Entry{name, std::move(builder)};
}
bool SceneManager::HasScene(int buildIndex) { return Registry().count(buildIndex) != 0; }
void SceneManager::ClearRegistry() { Registry().clear(); }

// The pointer leads into the map: adding other scenes leaves it valid, ClearRegistry does not.
const SceneManager::Entry* SceneManager::Find(int buildIndex) {
    auto it = Registry().find(buildIndex);
    return it == Registry().end() ? nullptr : &it->second;
}

void SceneManager::LoadScene(int buildIndex) {
    if (World* w = World::Current()) w->RequestSceneLoad(buildIndex, nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    if (World* w = World::Current()) w->RequestSceneLoad(buildIndex, op);
    return op;
}

Scene* SceneManager::GetActiveScene() {
    World* w = World::Current();
    return w ? w->activeScene() : nullptr;
}

}  // namespace engine
