// The mission's top menu: its figures follow the player, the level-info button opens the level's
// description, and the end opens the result window (the next level after a win, the retry after a loss).
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/config/LevelDataIndex.h"
#include "game/config/OrvLocalizationConfiguration.h"
#include "game/core/ConstantData.h"
#include "game/rules/PoolRulesMission.h"
#include "game/ui/BaseUIController.h"
#include "game/ui/SettlementWindows.h"
#include "game/ui/TopMenuMission.h"
#include "tests/game/rules/MissionTable.h"

namespace {

using namespace game;
using testsupport::LevelLayout;
using testsupport::MissionTable;

// Two target balls on opposite sides of the table, so each can be potted by its own shot. The
// stored shot count is one more than the menu shows at the start: 5 here reads as 4.
LevelLayout TwoBalls() {
    LevelLayout s;
    s.name = "1-3";
    s.storedShots = 5;
    s.balls = {{16, BallType::REDCUSTOM, -2.0f, 1.5f}, {17, BallType::BLUECUSTOM, 2.0f, 1.5f}};
    s.cueZ = -1.0f;
    return s;
}

// Reaches the menu from outside the table's world. Lookups and input go through the driver's In,
// so that the static instances and the input queue they touch are those of that world. It holds
// only a reference, so the table must outlive it.
struct Hud {
    MissionTable& t;
    TopMenuMission* menu() {
        return t.driver.In([] {
            engine::Transform* root = BaseUIController::TopMenuRoot();
            engine::Transform* m = root ? root->Find("TopMenuMission") : nullptr;
            return m ? m->gameObject()->GetComponent<TopMenuMission>() : nullptr;
        });
    }
    // The tap is only queued inside In; the driver's step afterwards lets the game handle it, so
    // callers can check the result at once. The point is the centre of the object's rectangle as
    // seen by the UI camera.
    void Tap(engine::GameObject* go) {
        t.driver.In([&] {
            const engine::Rect r = engine::RectTransformUtility::ScreenRect(go->GetComponent<engine::RectTransform>(),
                                                                            BaseUIController::GetUICamera());
            engine::Input::QueueTap(r.center());
        });
        t.driver.Step();
    }
    std::string Text(engine::Transform* under, const char* path) {
        engine::Transform* x = under->Find(path);
        return x ? x->gameObject()->GetComponent<engine::Text>()->text() : "<none>";
    }
};

TEST(TopMenuMission, ShowsTheLevelShotsAndScoreAndOpensTheLevelInfo) {
    MissionTable t(TwoBalls());
    Hud hud{t};
    TopMenuMission* menu = hud.menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(t.player(), menu->m_Player.Get()) << "the rules play with the menu's player";
    engine::Transform* bar = menu->transform()->Find("Bar");
    EXPECT_EQ(hud.Text(bar, "Level/Value"), "1-3");
    EXPECT_EQ(hud.Text(bar, "Shots/Value"), "4");
    // One pot costs one shot, 4 to 3, and brings the first 100 points. Ball 17 stays up, so the
    // level goes on and the menu can still be tapped.
    ASSERT_TRUE(t.Shot({{16, TopLeft}}));
    EXPECT_EQ(hud.Text(bar, "Shots/Value"), "3");
    EXPECT_EQ(hud.Text(bar, "Score/Value"), "100");

    hud.Tap(menu->m_btnLevelInfo->gameObject());
    ASSERT_TRUE(menu->m_InfoDialog->activeSelf());
    EXPECT_EQ(menu->m_InfoText->text(), OrvLocalizationConfiguration::GetValue(t.level->DescriptionID()));
}

// The result window of the battle canvas, found by the test in the table's world.
SettlementMissionComplete* Result(MissionTable& t) {
    // Null when there is no manager; otherwise the window is returned even while it is inactive,
    // which lets a test take it before the end and watch it open.
    return t.driver.In([] {
        SettlementUIManager* s = SettlementUIManager::Instance();
        return s ? s->m_MissionCompleteUI.Get() : nullptr;
    });
}

TEST(TopMenuMission, TheEndShowsTheResultAndTheRestartPlaysTheLevelAgain) {
    MissionTable t(TwoBalls());
    Hud hud{t};
    SettlementMissionComplete* result = Result(t);
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(t.Shot({{16, TopLeft}}));
    // One of the two targets is still up, so the window must stay closed until the second pot.
    EXPECT_FALSE(result->gameObject()->activeSelf());
    ASSERT_TRUE(t.Shot({{17, TopRight}}));
    ASSERT_TRUE(result->gameObject()->activeSelf());
    EXPECT_TRUE(result->won());
    EXPECT_TRUE(result->m_completeTitle->activeSelf());
    EXPECT_FALSE(result->m_filedTitle->activeSelf());
    // The first pot gives 100 and the second 240; two of the 4 shots are left and add 480, which
    // makes 820.
    EXPECT_EQ(result->m_Star, 2) << t.player()->Score() << " points: 100 + 240 + 2 shots at combo 2, 480; 2 stars of 1-3";
    EXPECT_TRUE(result->m_NextButtonGO->gameObject()->activeSelf());
    EXPECT_FALSE(result->m_retryBtnGO->activeSelf());
    ASSERT_NE(ConstantData::LevelDatas, nullptr) << "the start-up hands the level index to the shared state";
    EXPECT_EQ(ConstantData::LevelDatas->Count(), 60);

    // The won window has no retry: the pause menu's restart plays the level again.
    t.driver.In([] { BaseUIController::Instance()->RestartScene(); });
    t.driver.Step(30);  // the curtain rises, then the scene loads
    // Rules and player are asked for again after the load, not kept from before it, because the
    // restart builds the battle anew.
    ASSERT_NE(t.rules(), nullptr);
    EXPECT_EQ(t.rules()->turn(), 1) << "a fresh game of the same level";
    EXPECT_EQ(t.player()->Score(), 0);
    // Both targets were potted before the restart, so a count of two shows that the layout was set
    // up again.
    EXPECT_EQ(t.rules()->TargetBalls().size(), 2u);
}

TEST(TopMenuMission, ALossShowsNoNextLevel) {
    LevelLayout s = TwoBalls();
    // Two stored leaves a single shot to play, so one shot that pots nothing ends the level with
    // both targets still up.
    s.storedShots = 2;
    MissionTable t(s);
    ASSERT_TRUE(t.Shot({}));
    SettlementMissionComplete* result = Result(t);
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(result->gameObject()->activeSelf());
    EXPECT_FALSE(result->won());
    EXPECT_TRUE(result->m_filedTitle->activeSelf());
    EXPECT_EQ(result->m_Star, 0);
    // The reverse of a win: the retry takes the place of the next level.
    EXPECT_FALSE(result->m_NextButtonGO->gameObject()->activeSelf());
    EXPECT_TRUE(result->m_retryBtnGO->activeSelf());
}

}  // namespace
