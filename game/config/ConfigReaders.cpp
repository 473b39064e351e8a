/*
 * Brings the four table readers to life, adding just the ones that are missing.
 */
#include "game/config/ConfigReaders.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/config/AchieveConfiguration.h"
#include "game/config/ChapterConfiguration.h"
#include "game/config/LayoutConfiguration.h"
#include "game/config/OrvLocalizationConfiguration.h"

namespace game {

void EnsureConfigReaders() {
    // Without a current world the call does nothing, and a later call can still create the
    // readers.
    if (!engine::World::Current()) return;
    if (OrvLocalizationConfiguration::Instance() && ChapterConfiguration::instance() &&
        LayoutConfiguration::instance() && AchieveConfiguration::instance())
        return;
    // At least one reader is missing here, but others may live, so each is tested again before it
    // is added.
    engine::GameObject* go = engine::GameObject::Create("ConfigurationReaders");
    if (!OrvLocalizationConfiguration::Instance()) go->AddComponent<OrvLocalizationConfiguration>();
    if (!ChapterConfiguration::instance()) go->AddComponent<ChapterConfiguration>();
    if (!LayoutConfiguration::instance()) go->AddComponent<LayoutConfiguration>();
    if (!AchieveConfiguration::instance()) go->AddComponent<AchieveConfiguration>();
}

}  // namespace game
