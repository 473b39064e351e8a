#include "game/scenes/GameScenes.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/StartupTrace.h"
#include "engine/core/WorldLocal.h"
#include "game/ads/AndroidTool.h"
#include "game/audio/AudioManager.h"
#include "game/config/ConfigReaders.h"
#include "game/core/Layers.h"
#include "game/config/LevelDataIndex.h"
#include "game/core/ConstantData.h"
#include "game/ai/AIPlayer.h"
#include "game/meta/BattleInfoMgr.h"
#include "game/meta/EternalNode.h"
#include "game/meta/ActivityManager.h"
#include "game/rules/PoolRulesMission.h"
#include "game/rules/PoolRulesMultiple.h"
#include "game/rules/PoolRulesPractice.h"
#include "game/rules/PoolRulesQuickFire.h"
#include "game/rules/PoolRulesStandard.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/DebugAids.h"
#include "game/scenes/LaunchScene.h"
#include "game/scenes/MetaHookups.h"
#include "game/scenes/PrivacyScene.h"
#include "game/ui/NewBie.h"
#include "game/ui/TextDialog.h"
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

bool g_recordsLoaded = false;

// What every scene needs once per run: the tables and (with a window) the sound; and the stored
// records for a run that starts at the table (the launch scene reads them itself).
void EnsureStartupServices() {
    bool& recordsLoaded = g_recordsLoaded;
    EnsureConfigReaders();
    if (!ConstantData::LevelDatas) ConstantData::LevelDatas = LevelDataIndex::Shipped();
    engine::StartupTrace::Mark("configuration tables");
    if (!recordsLoaded) {
        RecordLoader::LoadMissionRecords();
        RecordLoader::LoadQuickFireRecords();
        RecordLoader::LoadGameStatistics();
        recordsLoaded = true;
        engine::StartupTrace::Mark("player records");
    }
    if (Visuals() && !AudioManager::Instance()) {
        AudioManager::CreateInstance();
        engine::StartupTrace::Mark("audio manager");
    }
    // The host bridge lives for the run; its location lookup starts now (nothing is asked
    // without an endpoint).
    if (Visuals()) AndroidTool::single();
}
}  // namespace

void SetSceneVisuals(bool visuals) { g_visuals = visuals; }

void SetWorldSceneVisuals(bool visuals) { *g_worldVisuals = visuals; }

void RegisterScenes() {
    using engine::SceneManager;
    RegisterLayers();
    RegisterModes();
    RegisterDialogTemplates();
    RegisterLaunchTemplates();
    ConnectMetaGame();
    // The guide's end begins the activity period.
    NewBie::onFinished = [] { ActivityManager::instance().Start(); };
    SceneManager::RegisterScene(kPrivacyScene, "Privacy", [](engine::Scene&) {
        EnsureConfigReaders();
        if (Visuals() && !AudioManager::Instance()) AudioManager::CreateInstance();
        BuildPrivacyScene();
        BuildDebugOverlay();
    });
    BattleInfoMgr::useOpponent = [](const BattleInfo& b) { AIPlayer::UseOpponent(b); };
    SceneManager::RegisterScene(kLaunchScene, "Launch", [](engine::Scene&) {
        // The launch screen's start-up reads the records afresh on every entry.
        g_recordsLoaded = true;
        EnsureStartupServices();
        BuildLaunchScene();
        EternalNode::Create();
        ConnectVideoRewards();
        BuildDebugOverlay();
    });
    SceneManager::RegisterScene(kBattleScene, "Battle", [](engine::Scene&) {
        EnsureStartupServices();
        ConnectVideoRewards();
        ConnectBattleVideos();
        // The ladder's view of the game about to start: its gift and its prize follow the opponent
        // the home screen (or the command line) chose.
        const std::optional<BattleInfo>& opponent = *AIPlayer::curBattleInfo;
        BattleInfoMgr::currentBattle = GameManager::GType == GameType::AI ? opponent : std::nullopt;
        BattleSceneOptions options;
        options.visuals = Visuals();
        BuildBattleScene(options);
    });
}

}  // namespace game
