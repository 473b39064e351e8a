// The newbie guide on the home screen: on a fresh store only the first mission's card can be
// used, and it goes straight into the first level; the first mission won turns the guide off for
// good and begins the activity period.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Input.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/config/LayoutConfiguration.h"
#include "game/config/LevelData.h"
#include "game/config/LevelDataIndex.h"
#include "game/core/ConstantData.h"
#include "game/core/SceneIndex.h"
#include "game/core/StoredKeys.h"
#include "game/core/StoredSettings.h"
#include "game/meta/ActivityManager.h"
#include "game/rules/PoolRulesMission.h"
#include "game/rules/TableReport.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/GlobalInitialization.h"
#include "game/table/GameManager.h"
#include "game/table/Pools.h"
#include "game/table/WhiteBall.h"
#include "game/ui/BaseUIController.h"
#include "game/ui/LaunchUIController.h"
#include "game/ui/NewBie.h"
#include "game/ui/SettlementUIManager.h"
#include "game/ui/NewBieNode.h"
#include "game/ui/TopMenuMission.h"
#include "tests/support/HeadlessWorld.h"

namespace game {
namespace {

class NewBieGuide : public ::testing::Test {
protected:
    void SetUp() override {
        ConstantData::ResetForTests();
        LevelDataIndex::CurrentLevel.reset();
        GameManager::GType = GameType::None;
        GlobalInitialization::steps = {};
        LaunchUIController::slots = {};
        NewBie::ResetForTests();
        ActivityManager::ResetForTests();
        SetSceneVisuals(false);
        RegisterScenes();
    }
    void TearDown() override {
        NewBie::onFinished = nullptr;
        NewBie::ResetForTests();
        ActivityManager::ResetForTests();
        LaunchUIController::slots = {};
        ConstantData::ResetForTests();
        GameManager::GType = GameType::None;
    }

    LaunchUIController* Home() { return LaunchUIController::instance(); }
    std::string Page() {
        LaunchUIController* c = Home();
        return c && c->m_Animator ? c->m_Animator->currentStateName() : std::string();
    }
    void EnterHome(const std::string& page) {
        hw.LoadScene(kLaunchScene);
        ASSERT_TRUE(hw.RunUntil([&] { return Page() == page; }, 200)) << "on " << Page();
        hw.Step(20);
    }
    NewBieNode* Node(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        return go ? go->GetComponent<NewBieNode>() : nullptr;
    }
    // A real tap on the middle of a home-screen object, through the screen's camera.
    void Tap(engine::GameObject* go) {
        auto* rt = go->GetComponent<engine::RectTransform>();
        const engine::Camera* cam = go->GetComponentInParent<engine::Canvas>()->eventCamera();
        engine::Input::QueueTap(engine::RectTransformUtility::ScreenRect(rt, cam).center());
        hw.Step(2);
    }
    // Pots every target of the level being played, as the table reports pots.
    void PotTheTargets() {
        auto* rules = dynamic_cast<PoolRulesMission*>(GameManager::Rules());
        ASSERT_NE(rules, nullptr);
        Pools* pools = Pools::Instance();
        TableReport::Raise(TableReport::Type::BallFired, pools->CueBall());
        for (int id : std::vector<int>(rules->TargetBalls())) {
            auto it = pools->CustomBalls().find(id);
            ASSERT_NE(it, pools->CustomBalls().end());
            TableReport::Raise(TableReport::Type::PotBall, it->second.Get(), TopRight);
        }
    }
    TopMenuMission* MissionMenu() {
        engine::Transform* root = BaseUIController::TopMenuRoot();
        engine::Transform* m = root ? root->Find("TopMenuMission") : nullptr;
        return m ? m->gameObject()->GetComponent<TopMenuMission>() : nullptr;
    }

    testsupport::TempDataDir data;
    testsupport::HeadlessWorld hw;
};

TEST_F(NewBieGuide, AFreshStoreLetsInOnlyTheFirstMissionAndItsWinEndsTheGuide) {
    ASSERT_TRUE(NewBie::instance().enable());
    EnterHome("MainLoop");
    NewBieNode* first = Node(NewBie::kFirstNode);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->arrow(), nullptr);
    EXPECT_TRUE(first->arrow()->activeInHierarchy());
    EXPECT_TRUE(first->button()->IsInteractable());
    ASSERT_NE(first->levelData, nullptr);
    EXPECT_EQ(first->levelData->FileName, "1-1");
    for (const char* other : {"BattleButton", "PraticeButton"}) {
        ASSERT_NE(Node(other), nullptr) << other;
        EXPECT_FALSE(Node(other)->button()->IsInteractable()) << other;
    }
    EXPECT_FALSE(engine::GameObject::Find("LuckyButton")) << "the lucky draw waits for the guide's end";
    EXPECT_FALSE(engine::GameObject::Find("ActivityButton")) << "so does the activity";

    // A held-back card does nothing; the first card skips the chapters and plays level 1-1.
    Tap(engine::GameObject::Find("BattleButton"));
    hw.Step(30);
    EXPECT_EQ(Page(), "MainLoop");
    const int stamina = ConstantData::physical();
    Tap(first->gameObject());
    hw.Step(2);
    EXPECT_EQ(Page(), "MainLoop") << "the mission card does not open the chapters while guiding";
    ASSERT_NE(LevelDataIndex::CurrentLevel, nullptr);
    EXPECT_EQ(LevelDataIndex::CurrentLevel->FileName, "1-1");
    EXPECT_EQ(GameManager::GType, GameType::Mission);
    ASSERT_TRUE(hw.RunUntil([&] { return BaseUIController::Instance() != nullptr; }, 240)) << "the level is entered";
    const LayoutInfo* cost = LayoutConfiguration::instance()->Item("1-1");
    ASSERT_NE(cost, nullptr);
    EXPECT_EQ(ConstantData::physical(), stamina - cost->PhysicalStrengh) << "charged as any level";
    hw.Step(10);

    // A lost game would leave the guide on; the mission-complete window turns it off.
    EXPECT_TRUE(NewBie::instance().enable());
    EXPECT_FALSE(StoredSettings::Has(StoredKeys::StartActivity));
    PotTheTargets();
    ASSERT_TRUE(hw.RunUntil([&] { return SettlementUIManager::Instance() && SettlementUIManager::Instance()->WindowOpen(); }, 900))
        << "the level is won";
    EXPECT_FALSE(NewBie::instance().enable());
    EXPECT_EQ(StoredSettings::Get(StoredKeys::BieKey), 1);
    EXPECT_TRUE(StoredSettings::Has(StoredKeys::StartActivity)) << "the activity period has begun";
    const int left = ActivityManager::instance().GetLeftTime();
    EXPECT_GT(left, ActivityManager::DURATION_TIME - 60);
    EXPECT_LE(left, ActivityManager::DURATION_TIME);

    // Back home: every card is usable, the arrow is gone, the mission card opens the chapters.
    BaseUIController::Instance()->Back2MainScene();
    ASSERT_TRUE(hw.RunUntil([&] { return Page() == "LevelLoop"; }, 240)) << "on " << Page();
    Home()->ClickMain();
    ASSERT_TRUE(hw.RunUntil([&] { return Page() == "MainLoop"; }, 60));
    hw.Step(20);
    first = Node(NewBie::kFirstNode);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->arrow()->activeInHierarchy());
    for (const char* node : {NewBie::kFirstNode, "BattleButton", "PraticeButton"})
        EXPECT_TRUE(Node(node)->button()->IsInteractable()) << node;
    EXPECT_TRUE(engine::GameObject::Find("LuckyButton"));
    EXPECT_TRUE(engine::GameObject::Find("ActivityButton"));
    Tap(first->gameObject());
    ASSERT_TRUE(hw.RunUntil([&] { return Page() == "MissionLoop"; }, 60)) << "on " << Page();
}

// What is stored decides: a store with the key starts with the guide off, and finishing twice
// begins the activity only once, so a later win does not restart its period.
TEST_F(NewBieGuide, TheStoredKeyKeepsItOffAndOnlyTheFirstFinishCounts) {
    int begun = 0;
    NewBie::onFinished = [&] { ++begun; };
    NewBie::instance().Finish();
    NewBie::instance().Finish();
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(StoredSettings::Get(StoredKeys::BieKey), 1);
    NewBie::ResetForTests();
    EXPECT_FALSE(NewBie::instance().enable()) << "read again from the store";
    NewBie::instance().Finish();
    EXPECT_EQ(begun, 1);

    EnterHome("MainLoop");
    EXPECT_FALSE(Node(NewBie::kFirstNode)->arrow()->activeInHierarchy());
    EXPECT_TRUE(Node("BattleButton")->button()->IsInteractable());
    // The guide's own click does nothing once it is off.
    EXPECT_FALSE(Node(NewBie::kFirstNode)->Click());
    EXPECT_FALSE(Home()->sceneChanging());
}

}  // namespace
}  // namespace game
