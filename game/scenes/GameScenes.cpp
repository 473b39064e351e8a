#include "game/scenes/GameScenes.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/WorldLocal.h"
#include "game/audio/AudioManager.h"
#include "game/config/ConfigReaders.h"
#include "game/core/Layers.h"
#include "game/config/LevelDataIndex.h"
#include "game/core/ConstantData.h"
#include "game/rules/PoolRulesMission.h"
#include "game/rules/PoolRulesMultiple.h"
#include "game/rules/PoolRulesPractice.h"
#include "game/rules/PoolRulesQuickFire.h"
#include "game/rules/PoolRulesStandard.h"
#include "game/scenes/BattleScene.h"
#include "game/storage/RecordLoader.h"
#include "game/table/GameManager.h"
#include "game/ui/TopMenuMission.h"
#include "game/ui/TopMenuQuickFire.h"
#include "game/ui/TopMenuStandard.h"

namespace game {

namespace {
bool g_visuals = true;
engine::WorldLocal<std::optional<bool>> g_worldVisuals;

bool Visuals() { return g_worldVisuals->value_or(g_visuals); }

void RegisterModes() {
    TopMenuStandard::RegisterTemplates();
    auto topMenuPlayers = [](engine::GameObject* topMenu) -> std::vector<IPlayer*> {
        TopMenu* menu = topMenu ? topMenu->GetComponent<TopMenu>() : nullptr;
        return menu ? menu->GetPlayers() : std::vector<IPlayer*>{};
    };
    GameManager::RegisterMode(GameType::Standard,
                              {TopMenuStandard::kStandardTemplate,
                               [](engine::GameObject* host) -> PoolRulesBase* { return host->AddComponent<PoolRulesStandard>(); },
                               topMenuPlayers});
    GameManager::RegisterMode(GameType::AI,
                              {TopMenuStandard::kMultipleAITemplate,
                               [](engine::GameObject* host) -> PoolRulesBase* { return host->AddComponent<PoolRulesMultiple>(); },
                               topMenuPlayers});
    TopMenuMission::RegisterTemplate();
    GameManager::RegisterMode(GameType::Mission,
                              {TopMenuMission::kTemplate,
                               [](engine::GameObject* host) -> PoolRulesBase* { return host->AddComponent<PoolRulesMission>(); },
                               topMenuPlayers});
    TopMenuQuickFire::RegisterTemplate();
    GameManager::RegisterMode(GameType::QuickFire,
                              {TopMenuQuickFire::kTemplate,
                               [](engine::GameObject* host) -> PoolRulesBase* { return host->AddComponent<PoolRulesQuickFire>(); },
                               topMenuPlayers});
    // Modes whose own rules are not in this build play the bare turn cycle.
    auto practice = [](engine::GameObject* host) -> PoolRulesBase* { return host->AddComponent<PoolRulesPractice>(); };
    for (GameType t : {GameType::Standard, GameType::AI, GameType::QuickFire, GameType::Mission, GameType::Free})
        if (!GameManager::FindMode(t)) GameManager::RegisterMode(t, {"", practice, nullptr});
}

// What every scene needs once per run, until the launch scene's own start-up takes it over: the
// tables, the stored records, and (with a window) the sound.
void EnsureStartupServices() {
    static bool recordsLoaded = false;
    EnsureConfigReaders();
    if (!ConstantData::LevelDatas) ConstantData::LevelDatas = LevelDataIndex::Shipped();
    if (!recordsLoaded) {
        RecordLoader::LoadMissionRecords();
        RecordLoader::LoadQuickFireRecords();
        RecordLoader::LoadGameStatistics();
        recordsLoaded = true;
    }
    if (Visuals() && !AudioManager::Instance()) AudioManager::CreateInstance();
}
}  // namespace

void SetSceneVisuals(bool visuals) { g_visuals = visuals; }

void SetWorldSceneVisuals(bool visuals) { *g_worldVisuals = visuals; }

void RegisterScenes() {
    using engine::SceneManager;
    RegisterLayers();
    RegisterModes();
    // The privacy screen goes straight on; until the launch screen exists, its scene starts a game
    // on the standard table so that `pool` alone is playable.
    SceneManager::RegisterScene(kPrivacyScene, "Privacy", [](engine::Scene&) {
        EnsureStartupServices();
        engine::GameObject::Create("Privacy");
        SceneManager::LoadScene(kLaunchScene);
    });
    SceneManager::RegisterScene(kLaunchScene, "Launch", [](engine::Scene&) {
        EnsureStartupServices();
        engine::GameObject::Create("Launch");
        GameManager::GType = GameType::Standard;
        SceneManager::LoadScene(kBattleScene);
    });
    SceneManager::RegisterScene(kBattleScene, "Battle", [](engine::Scene&) {
        EnsureStartupServices();
        BattleSceneOptions options;
        options.visuals = Visuals();
        BuildBattleScene(options);
    });
}

}  // namespace game
