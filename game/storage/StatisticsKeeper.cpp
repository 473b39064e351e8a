/*
 * Writes the play statistics when the app pauses, loses focus or quits. Ensure creates an object
 * that outlives scenes, Awake registers it as the world's one keeper, and OnDestroy frees that
 * place.
 */
#include "game/storage/StatisticsKeeper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"
#include "game/storage/GameStatistics.h"

namespace game {

namespace {
engine::WorldLocal<engine::Handle<StatisticsKeeper>> g_instance;  // one keeper per world
}

StatisticsKeeper* StatisticsKeeper::Instance() { return g_instance.Get(); }

void StatisticsKeeper::Ensure() {
    if (g_instance || !engine::World::Current()) return;
    engine::GameObject* go = engine::GameObject::Create("StatisticsKeeper");
    go->AddComponent<StatisticsKeeper>();
    engine::DontDestroyOnLoad(go);
}

void StatisticsKeeper::Awake() {
    // A second keeper removes its whole object and leaves the first registered.
    if (g_instance && g_instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    g_instance = this;
}

void StatisticsKeeper::OnDestroy() {
    // A duplicate being destroyed must not clear the registration of the real keeper.
    if (g_instance.Get() == this) g_instance.Reset();
}

void StatisticsKeeper::OnApplicationPause(bool paused) {
    if (paused) GameStatistics::Serialize();
}

void StatisticsKeeper::OnApplicationFocus(bool focused) {
    if (!focused) GameStatistics::Serialize();
}

void StatisticsKeeper::OnApplicationQuit() { GameStatistics::Serialize(); }

}  // namespace game
