#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class LevelDataIndex;

// The launch scene's start-up, run on every load of scene 1: at creation it reads the stored
// records into the shared state (missions, quick fire, achievements, statistics, in that order);
// when first active it loads the meta-game's managers in their fixed order, builds the launch
// screen and its two panels, creates the window canvas once for the whole run, and starts the
// menu music.
class GlobalInitialization : public engine::Component {
public:
    // The managers, in the order they load.
    enum Manager { ItemInfoMgr, BattleInfoMgr, ShopInfoMgr, LuckyConfig, RankConfig, CommonConfig, DayRecord, GiftMgr, kManagers };
    static const char* ManagerName(Manager m);

    // What the meta-game adds to the start-up; filled once by whoever owns each piece. Empty steps
    // are skipped.
    struct Steps {
        std::function<void()> loadAchieveRecords;
        std::array<std::function<void()>, kManagers> managers;
        // The lucky-draw panel and the shop canvas, handed to the launch screen.
        std::function<engine::GameObject*(engine::Transform* parent)> luckyCanvas;
        std::function<engine::GameObject*(engine::Transform* parent)> shopCanvas;
    };
    static inline Steps steps;

    std::shared_ptr<LevelDataIndex> m_LevelDatas;
    std::string m_bgmName = "MenuMusic";

    // What the last start-up did, step by step (the log says the same).
    static const std::vector<std::string>& trace() { return s_Trace; }

    void Awake() override;
    void Start() override;

private:
    static void Step(const std::string& what);
    static inline std::vector<std::string> s_Trace;
};

// A front screen's start button that breathes between scale 1 and 1.25, a second each way; a press
// says it is loading and loads the launch scene.
class StartGame : public engine::Component {
public:
    float lastTime = 0.0f;
    float animationTime = 1.0f;
    float from = 1.0f;
    float to = 1.25f;

    void Update() override;
    void startGame();
};

// A scrolling column of level nodes: 120 copies of "UI/LevelNode", each at a random x within 0.3
// of the screen width either side and 150 units above the one before.
class LevelLoader : public engine::Component {
public:
    static constexpr int kNodes = 120;
    void Start() override;
};

}  // namespace game
