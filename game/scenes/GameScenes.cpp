#include "game/scenes/GameScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {

void RegisterScenes() {
    using engine::SceneManager;
    SceneManager::RegisterScene(kPrivacyScene, "Privacy", [](engine::Scene&) { engine::GameObject::Create("Privacy"); });
    SceneManager::RegisterScene(kLaunchScene, "Launch", [](engine::Scene&) { engine::GameObject::Create("Launch"); });
    SceneManager::RegisterScene(kBattleScene, "Battle", [](engine::Scene&) { engine::GameObject::Create("8Ball"); });
}

}  // namespace game
