// The meta-game's panels drawn offscreen as the player sees them over the home screen. With
// POOL_SHOTS_DIR set, every shot is also written there as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Pixmap.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/ConfigReaders.h"
#include "game/core/ConstantData.h"
#include "game/core/StoredSettings.h"
#include "game/core/Wallet.h"
#include "game/meta/ItemInfoMgr.h"
#include "game/meta/ItemMgr.h"
#include "game/meta/LuckyConfig.h"
#include "game/meta/MetaClock.h"
#include "game/meta/UILucky.h"
#include "game/meta/UILuckyItem.h"
#include "game/storage/MissionRecords.h"
#include "game/ui/UIDefs.h"
#include "tests/support/HeadlessWorld.h"

using namespace game;
using engine::Color;

namespace {


// Opens a real 1280 x 720 window and builds a camera, a canvas and a plain background, so a test
// can open a panel under root, drive it through its buttons and check both its state and its
// pixels. Later tests in this file share the fixture.
class PanelShots : public ::testing::Test {
protected:
    void SetUp() override {
        window = hw.world().AddSubsystem<engine::Window>();
        // The skip returns from SetUp at once and the test body does not run, but TearDown still
        // does. It therefore has to cope with a fixture that was only partly set up.
        if (!window->Open("test", 1280, 720, false)) GTEST_SKIP() << "no OpenGL context here";
        renderer = hw.world().AddSubsystem<engine::RenderSystem>();
        ConstantData::ResetForTests();
        ItemMgr::ResetForTests();
        LuckyConfig::ResetForTests();
        // The panels read this clock for their countdowns. It moves only when a test sets it, not
        // when the world is stepped, so the texts can be compared exactly.
        MetaClock::SetForTests(1'800'000'000);
        // Fresh records per test, so the stars and scores on show are just those the test adds.
        ConstantData::SetMissionRecords(std::make_shared<MissionRecords>());
        EnsureConfigReaders();
        ItemInfoMgr::Load();
        engine::GameObject* camGo = engine::GameObject::Create("Camera");
        auto* cam = camGo->AddComponent<engine::Camera>();
        cam->backgroundColor = Color(0.05f, 0.09f, 0.18f, 1);
        engine::GameObject* canvasGo = engine::GameObject::Create("HomeCanvas");
        canvasGo->SetLayer(5);
        canvasGo->AddComponent<engine::RectTransform>();
        auto* canvas = canvasGo->AddComponent<engine::Canvas>();
        // Matches the canvas to the screen height. At() counts one canvas unit as one pixel, so
        // its sample points depend on this scaling and the window size.
        canvas->matchWidthOrHeight = 1.0f;
        canvas->UpdateLayout();
        root = canvasGo->transform();
        // A stand-in for the home screen behind the panel: its felt-blue ground.
        BuildImage(root, {.name = "Home", .color = Theme::Get().palette.feltBlue,
                          .gradientBottom = Color(0.02f, 0.05f, 0.12f, 1)});
    }
    void TearDown() override {
        if (window) window->Close();
        // The screen is static state that outlives the window, so it goes back to its default for
        // the tests that follow.
        engine::Screen::ResetToDefault();
        LuckyConfig::ResetForTests();
        ItemMgr::ResetForTests();
        ConstantData::ResetForTests();
        MetaClock::SetForTests(std::nullopt);
    }
    engine::Pixmap Shoot(const std::string& name) {
        // Steps the world before reading, so changes made just before the call are in the picture.
        // This also moves animations on slightly.
        hw.Step(2);
        engine::Pixmap shot = renderer->ReadPixels();
        if (const char* dir = std::getenv("POOL_SHOTS_DIR")) engine::WritePng(std::string(dir) + "/" + name + ".png", shot);
        return shot;
    }
    // A pixel in canvas units from the screen's centre (y up).
    static Color At(const engine::Pixmap& shot, float x, float y) {
        // Canvas y grows upwards and picture rows grow downwards, hence the minus. The rim point
        // (-483, -24) becomes pixel (157, 384).
        return shot.Get(static_cast<int>(640 + x), static_cast<int>(360 - y));
    }

    testsupport::TempDataDir dir;
    testsupport::HeadlessWorld hw;
    engine::Window* window = nullptr;
    engine::RenderSystem* renderer = nullptr;
    engine::Transform* root = nullptr;
};

TEST_F(PanelShots, TheWheelStopsThePrizeSegmentUnderThePointer) {
    UILucky* lucky = OpenLuckyPanel(root);
    const engine::Pixmap before = Shoot("lucky_ready");
    // The gold rim of the wheel, left of the centre, and the gold spin button on the right.
    const Color rim = At(before, -210 - 273, -24);
    // Gold is tested as strong red and green with weak blue, within limits wide enough for
    // shading.
    EXPECT_GT(rim.r, 0.8f);
    EXPECT_GT(rim.g, 0.6f);
    EXPECT_LT(rim.b, 0.5f);
    EXPECT_EQ(lucky->txtDesc->text(), "今天还可以转 1 次");
    // Every prize's count or name is shown whole, the long item names too.
    for (UILuckyItem* item : lucky->items)
        if (item->txtNumber->gameObject()->activeSelf())
            EXPECT_FALSE(item->txtNumber->layout().truncated) << item->txtNumber->text();

    lucky->btnSpin->Press();
    ASSERT_TRUE(lucky->spinning());
    // The first stretch ends in mid-spin for the picture; the second brings the total to 3.4
    // seconds, by which time the wheel must have stopped.
    hw.RunSeconds(1.4f);
    Shoot("lucky_spinning");
    hw.RunSeconds(2.0f);
    ASSERT_FALSE(lucky->spinning());
    const int id = lucky->lastPrize().id;
    // The disc's angle, within a turn, puts the prize's segment centre at the top.
    float within = std::fmod(lucky->wheelAngle(), 360.0f);
    // The wheel turns by negative angles and fmod keeps the sign. For prize 3 after ten turns,
    // -3510 leaves -270, and adding 360 gives 90, which equals 3 * 36 - 18.
    if (within < 0) within += 360.0f;
    EXPECT_NEAR(within, std::fmod(id * 36.0f - 18.0f + 360.0f, 360.0f), 0.01f);
    // Drawn: the segment's content sits straight under the pointer.
    engine::Transform* content = lucky->items[id - 1]->transform()->Find("Content");
    const engine::Vector3 p = content->position();
    const engine::Vector3 hub = lucky->turnPanel->position();
    // The angle alone would not show that the segments are laid out in the matching order, so the
    // content's real position is compared too: level with the hub sideways and well above it.
    // Prize ids start at 1, hence items[id - 1].
    EXPECT_NEAR(p.x, hub.x, 2.0f) << "prize " << id;
    EXPECT_GT(p.y, hub.y + 100.0f);
    hw.RunSeconds(0.5f);
    Shoot("lucky_prize");

    // Confirming the last free prize with no video starts the cool-down on the button.
    engine::Transform* wnd = lucky->root->Find("UIGetItemWnd");
    // The prize window opens by itself after the spin, as a child of the panel. The lookup stops
    // the test here if it is absent, before the pointer is used.
    ASSERT_NE(wnd, nullptr);
    wnd->Find("Window/OK")->gameObject()->GetComponent<engine::Button>()->Press();
    hw.RunSeconds(0.5f);
    EXPECT_FALSE(lucky->btnSpin->interactable());
    // The wait of 1801 seconds is 30 minutes and 1 second. Running the world for half a second
    // does not shorten it, because the clock is fixed.
    EXPECT_EQ(lucky->txtSpinText->text(), "30:01");
    Shoot("lucky_cooldown");
}

}  // namespace

#include "game/config/AchieveConfiguration.h"
#include "game/meta/AchieveItem.h"
#include "game/meta/AchieveRecords.h"
#include "game/meta/AchieveSubject.h"

namespace {

TEST_F(PanelShots, AchievementsListInLevelOrderGreyUntilReachedAndPayOnConfirm) {
    AchieveRecords& r = AchieveRecords::Shared();
    r.Mark("1-1", 1, 1);  // chips only
    r.Mark("1-2", 2, 1);  // an item prize
    r.Mark("1-5", 1, 2);  // two of three
    // Reward 1 is taken before the panel opens, so the first cell must already show its finished
    // flag.
    r.TakeReward(1);
    AchieveSubject* panel = OpenAchievePanel(root);
    const auto& table = AchieveConfiguration::achieveDictionary();
    ASSERT_EQ(panel->cells.size(), table.size());
    // Levels 1-1 and 1-2 are reached, while 1-5 stands at two of three and does not count. The
    // total comes from the table itself, so added rows do not break the check.
    EXPECT_EQ(panel->m_Progress->text(), "已达成 2/" + std::to_string(table.size()));
    EXPECT_EQ(panel->cells[0]->achieveInfo.level, "1-1");
    EXPECT_FALSE(panel->cells[0]->grey());
    EXPECT_TRUE(panel->cells[0]->finishFlag->activeSelf());
    EXPECT_EQ(panel->cells[2]->progress->text(), "2/3");
    EXPECT_TRUE(panel->cells[2]->grey());
    Shoot("achievements");

    // Read before the press, so the sum checked at the end covers the whole path from button to
    // payout.
    const int chipsBefore = Wallet::Instance().chips();
    AchieveItem* second = panel->cells[1];
    ASSERT_TRUE(second->takeRewardBtn->gameObject()->activeInHierarchy());
    // This only opens the prize window. The reward is marked as taken and paid when OK is pressed
    // there, which the checks on both sides of that press pin down.
    second->takeRewardBtn->Press();
    hw.RunSeconds(0.5f);
    Shoot("achievements_reward");
    EXPECT_FALSE(r.IsTakenReward(second->achieveInfo.id)) << "not before the player confirms";
    panel->root->Find("UIGetItemWnd/Window/OK")->gameObject()->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(r.IsTakenReward(second->achieveInfo.id));
    EXPECT_EQ(Wallet::Instance().chips(), chipsBefore + second->achieveInfo.prizeChips);
    // At least, not exactly: the inventory may already hold units of this item from the starter
    // pack.
    EXPECT_EQ(ItemMgr::instance().CountOf(second->achieveInfo.prizeItemId) >= second->achieveInfo.prizeItemCount, true);
}

}  // namespace

#include "engine/ui/ScrollRect.h"
#include "game/meta/RankMgr.h"
#include "game/meta/UIRankItem.h"
#include "game/meta/UIRankPanel.h"

namespace {

TEST_F(PanelShots, TheBoardFloatsThePlayersRowUntilItScrollsIntoView) {
    // The fixture does not reset RankMgr, so the test does it at both ends; this one also covers a
    // run that stopped early at a failed assertion.
    RankMgr::ResetForTests();
    ConstantData::missionRecords()->Record("1-1", 3, 1500);
    UIRankPanel* panel = OpenRankPanel(root);
    ASSERT_EQ(panel->cacheRankItems.size(), 21u);
    EXPECT_EQ(panel->cacheRankItems[0]->txtRank->text(), "1");
    // Two spare rows can stand in for the player's own while it is out of view. Only this one
    // shows at first; the top one stays hidden.
    EXPECT_TRUE(panel->playerRankItem->gameObject()->activeSelf()) << "the player is far down the board";
    EXPECT_FALSE(panel->playerTopRankItem->gameObject()->activeSelf());
    const engine::Pixmap stars = Shoot("ranking_stars");
    // The tab of the board on show is lit; the other stands back (left of each caption).
    auto light = [](Color c) { return c.r + c.g + c.b; };
    // Brightness is the sum of the three colour channels, and the margin of 0.1 keeps a tiny
    // difference from passing as a lit tab.
    EXPECT_GT(light(At(stars, -210, 235)), light(At(stars, 30, 235)) + 0.1f);

    panel->scroll->SetNormalizedPosition({0, 0});  // the bottom of the list
    // Lets the new scroll position take effect before the handler, called directly here, decides
    // whether the player's row is in view.
    hw.Step(2);
    panel->OnScrollChanged();
    EXPECT_FALSE(panel->playerRankItem->gameObject()->activeSelf());
    panel->tabs[1]->Press();
    EXPECT_FALSE(panel->showStar);
    // The button of the board on show is switched off, so a tab cannot be pressed twice in a row.
    EXPECT_FALSE(panel->tabs[1]->interactable());
    EXPECT_TRUE(panel->cacheRankItems[0]->txtScore->gameObject()->activeSelf());
    const engine::Pixmap score = Shoot("ranking_score_bottom");
    // The same two points as before with the sides swapped, which shows that the light moved with
    // the tab.
    EXPECT_GT(light(At(score, 30, 235)), light(At(score, -210, 235)) + 0.1f);
    RankMgr::ResetForTests();
}

}  // namespace

#include "game/meta/ActivityManager.h"
#include "game/meta/UIActivity.h"
#include "game/meta/UIActivityNode.h"

namespace {

TEST_F(PanelShots, TheActivityBarShowsTheStarsAndAReachedPrizeIsTakenOnce) {
    ActivityManager::ResetForTests();
    ConstantData::missionRecords()->Record("1-1", 3, 0);
    ConstantData::missionRecords()->Record("1-2", 3, 0);
    ConstantData::missionRecords()->Record("1-3", 9, 0);  // 15 stars
    // Must come before the clock is moved: the activity's time runs from this call.
    ActivityManager::instance().Start();
    MetaClock::SetForTests(1'800'000'000 + 3725);
    UIActivity* panel = OpenActivityPanel(root);
    // Asks the manager for the share instead of repeating a number, so this checks that the bar
    // follows the manager and not the formula itself.
    const float expected = ActivityManager::instance().StarPercentFor(15);
    EXPECT_NEAR(panel->imgBar->fillAmount, expected, 1e-6f);
    EXPECT_EQ(panel->txtCurStar->text(), "15");
    // 3725 seconds are 1h 2m 5s, and 48h less that leaves 46h 57m 55s.
    EXPECT_EQ(panel->txtLeftTime->text(), "剩余时间\n46h 57m 55s");
    ASSERT_GE(panel->nodes.size(), 3u);
    EXPECT_TRUE(panel->nodes[0]->effectGO->activeSelf());
    EXPECT_FALSE(panel->nodes[2]->effectGO->activeSelf()) << "20 stars not reached";
    Shoot("activity");

    const int chips = Wallet::Instance().chips();
    // 15 stars are enough for this second prize, so the window offers the button to take it.
    panel->nodes[1]->btnGift->Press();
    EXPECT_TRUE(panel->prizeWnd->activeSelf());
    EXPECT_TRUE(panel->takePrizeWndBtn->activeSelf());
    Shoot("activity_prize");
    panel->takePrizeWndBtn->GetComponent<engine::Button>()->Press();
    // Prize ids start at 1, so nodes[1] holds prize 2. Once taken, its gift button is switched off
    // and the 200 chips cannot be paid again.
    EXPECT_TRUE(ActivityManager::instance().IsTakenPrize(2));
    EXPECT_EQ(Wallet::Instance().chips(), chips + 200);
    EXPECT_FALSE(panel->nodes[1]->btnGift->interactable());
    // An unreached prize opens the same window, but with a text in place of the take button. The
    // window is reused, so both parts must be switched on each opening.
    panel->nodes[2]->btnGift->Press();
    EXPECT_FALSE(panel->takePrizeWndBtn->activeSelf());
    EXPECT_TRUE(panel->prizeWndTxt->activeSelf());
    Shoot("activity_not_yet");
    // As with the ranking, the fixture leaves this manager alone, so its state has to be cleared
    // here.
    ActivityManager::ResetForTests();
}

}  // namespace
