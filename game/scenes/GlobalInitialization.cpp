/*
 * Runs the launch scene's start-up in two phases, and holds two small screen components that work
 * apart from it. Awake publishes the level data and loads the records; Start then runs the
 * optional manager hooks, creates the canvases and begins the music. Both phases report to one
 * static trace, which Awake empties, so it covers a single start-up.
 */
#include "game/scenes/GlobalInitialization.h"

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/config/LevelDataIndex.h"
#include "game/core/ConstantData.h"
#include "game/core/SceneIndex.h"
#include "game/storage/RecordLoader.h"
#include "game/table/GameManager.h"

namespace game {

const char* GlobalInitialization::ManagerName(Manager m) {
    static const char* const names[kManagers] = {"ItemInfoMgr", "BattleInfoMgr", "ShopInfoMgr", "LuckyConfig",
                                                 "RankConfig",  "CommonConfig",  "DayRecord",   "GiftMgr"};
    // The range check also turns away kManagers itself, which gives an empty name.
    return m >= 0 && m < kManagers ? names[m] : "";
}

// Called after the work it names, so a skipped hook or a canvas that was not created leaves no
// entry.
void GlobalInitialization::Step(const std::string& what) {
    s_Trace.push_back(what);
    engine::LoggerHelper::Debug("start-up: " + what, false);
}

void GlobalInitialization::Awake() {
    s_Trace.clear();
    // The screen is kept awake by the phone build's window; the desktop has nothing to ask.
    if (!m_LevelDatas) m_LevelDatas = LevelDataIndex::Shipped();
    ConstantData::LevelDatas = m_LevelDatas;
    RecordLoader::LoadMissionRecords();
    Step("MissionRecords");
    RecordLoader::LoadQuickFireRecords();
    Step("QuickFirePlayer.PlayerData");
    if (steps.loadAchieveRecords) {
        steps.loadAchieveRecords();
        Step("AchieveRecords");
    }
    RecordLoader::LoadGameStatistics();
    Step("GameStatistics");
}

void GlobalInitialization::Start() {
    for (int m = 0; m < kManagers; ++m)
        if (steps.managers[m]) {
            steps.managers[m]();
            Step(ManagerName(static_cast<Manager>(m)));
        }
    engine::Transform* sceneRoot = nullptr;
    if (engine::Resources::Instantiate("CanvasLaunch", sceneRoot)) Step("CanvasLaunch");
    if (steps.luckyCanvas && steps.luckyCanvas(sceneRoot)) Step("LuckyCanvas");
    if (steps.shopCanvas && steps.shopCanvas(sceneRoot)) Step("ShopCanvas");
    // The canvas survives scene loads, so without this check every return to the launch scene
    // would create another.
    if (!GameManager::WindowCanvas()) {
        if (engine::GameObject* window = engine::Resources::Instantiate("UI/WindowCanvas")) {
            GameManager::SetWindowCanvas(window);
            engine::DontDestroyOnLoad(window);
            Step("WindowCanvas");
        }
    }
    AudioManager::PlayBGM(m_bgmName);
    Step("BGM " + m_bgmName);
}

void StartGame::Update() {
    lastTime += engine::Time::unscaledDeltaTime();
    // Swapping the ends and zeroing the timer together avoids a jump: at the end of 1 to 1.25,
    // from becomes 1.25 and the scale is exactly 1.25. Time beyond the limit is dropped.
    if (lastTime >= animationTime) {
        std::swap(from, to);
        lastTime = 0.0f;
    }
    // Halfway from 1 to 1.25 this gives 1.125. An animationTime of zero would divide by zero, so
    // the fraction is then 1.
    const float s = from + (to - from) * (animationTime > 0 ? lastTime / animationTime : 1.0f);
    transform()->SetLocalScale({s, s, s});
}

void StartGame::startGame() {
    if (auto* t = gameObject()->GetComponentInChildren<engine::Text>(true)) t->SetText("加载中...");
    engine::SceneManager::LoadSceneAsync(kLaunchScene);
}

void LevelLoader::Start() {
    const float w = static_cast<float>(engine::Screen::width());
    for (int i = 0; i < kNodes; ++i) {
        engine::GameObject* node = engine::Resources::Instantiate("UI/LevelNode", transform());
        // One failed copy ends the whole column; nodes already placed stay.
        if (!node) return;
        // For a width of 1000, x runs from -300 to just under 300, while y climbs from 100 to
        // 17950 at the last node.
        const engine::Vector3 p(engine::Random::Range(-0.3f * w, 0.3f * w - 1e-3f), 100.0f + 150.0f * i, 0.0f);
        node->transform()->SetLocalPosition(p);
    }
}

}  // namespace game
