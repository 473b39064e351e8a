// The quick-fire HUD: its figures follow the player, and the continue offer is answered with real
// taps: the video, the notice of the extra time, the game going on, and at its next end the result.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/render/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/config/OrvLocalizationConfiguration.h"
#include "game/core/ConstantData.h"
#include "game/rules/BattleHooks.h"
#include "game/rules/PoolRulesQuickFire.h"
#include "game/rules/QuickFirePlayer.h"
#include "game/rules/TableReport.h"
#include "game/sim/BattleDriver.h"
#include "game/table/Pools.h"
#include "game/table/WhiteBall.h"
#include "game/ui/BaseUIController.h"
#include "game/ui/NumericalEffect.h"
#include "game/ui/SettlementWindows.h"
#include "game/ui/TopMenuQuickFire.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace game;

// A quick-fire battle driven through its real HUD. Members are built in this order and destroyed
// in reverse: the temporary data directory has to exist before the battle and outlive it, and hw
// is made from the driver's world and time step.
struct Hud {
    testsupport::TempDataDir data;
    BattleDriver driver{[] {
        BattleDriver::Options o;
        o.type = GameType::QuickFire;
        o.seed = 5;
        return o;
    }()};
    testsupport::HeadlessWorld hw{driver.world(), driver.dt()};

    // Asks the driver anew on each call, since a retry replaces the rules object. The cast gives
    // null when the rules in force are not quick-fire ones, which the retry test checks for.
    PoolRulesQuickFire* rules() { return dynamic_cast<PoolRulesQuickFire*>(driver.rules()); }
    TopMenuQuickFire* menu() {
        engine::Transform* m = BaseUIController::TopMenuRoot()->Find("TopMenuQuickFire");
        return m ? m->gameObject()->GetComponent<TopMenuQuickFire>() : nullptr;
    }
    std::string Bar(const char* path) {
        engine::Transform* x = menu()->transform()->Find(std::string("Bar/") + path);
        return x ? x->gameObject()->GetComponent<engine::Text>()->text() : "<none>";
    }
    // Taps the middle of the object's rectangle on the screen, so the touch goes through the input
    // queue and is not a direct call to the button's handler. The three frames let it be handled
    // before the caller looks at the result.
    void Tap(engine::GameObject* go) {
        const engine::Rect r = engine::RectTransformUtility::ScreenRect(go->GetComponent<engine::RectTransform>(), BaseUIController::GetUICamera());
        engine::Input::QueueTap(r.center());
        hw.Step(3);
    }
    // Plays a turn by its reports alone: a cue-ball shot, then one potted ball per id, with no
    // ball having to roll into a pocket. The turn number is read before any frame runs; its going
    // up shows that the rules have finished the turn, and ends the wait.
    void Pot(std::initializer_list<int> ids) {
        TableReport::Raise(TableReport::Type::BallFired, driver.cueBall());
        for (int id : ids) TableReport::Raise(TableReport::Type::PotBall, driver.pools()->Ball(id), TopLeft);
        const int turn = rules()->turn();
        hw.RunUntil([&] { return rules()->turn() > turn; }, 120);
    }
    // Leaves a hundredth of a second on the clock and lets the frames use it up, so the game ends
    // through the rules' own countdown.
    void RunOut() {
        rules()->SetClock(0.01f);
        hw.Step(5);
    }
};

TEST(TopMenuQuickFire, TheBarFollowsThePlayer) {
    Hud h;
    ASSERT_NE(h.menu(), nullptr);
    EXPECT_EQ(h.rules()->player(), h.menu()->m_Player.Get()) << "the rules play with the menu's player";
    EXPECT_EQ(h.Bar("Time/Value"), "02:00");
    EXPECT_EQ(h.Bar("Multiplier/Value"), "1x");
    EXPECT_EQ(h.Bar("Rack/Value"), "1");
    // Two balls in one turn come to 200, 100 for each, and the best score moves with them while
    // the game is still on.
    h.Pot({2, 7});
    EXPECT_EQ(h.Bar("Score/Value"), "200");
    EXPECT_EQ(h.Bar("Best/Value"), "200") << "the best so far includes this game";
    h.hw.Step(30);
    EXPECT_EQ(h.Bar("Time/Value"), "02:19") << "two bonuses counted in";
}

TEST(TopMenuQuickFire, TheContinueOfferPlaysTheVideoAndTheGameGoesOn) {
    Hud h;
    ConstantData::SetVedioQuickFireCount(2);
    BattleHooks::rewardedVideoReady = [] { return true; };
    std::function<void(bool)> videoDone;
    // Keeps the callback instead of calling it, so the test can look at the HUD before the video
    // has ended and then end it itself.
    BattleHooks::playRewardedVideo = [&](int, std::function<void(bool)> done) { videoDone = std::move(done); };
    h.Pot({4});
    h.RunOut();
    TopMenuQuickFire* menu = h.menu();
    ASSERT_TRUE(menu->dialogOpen()) << "the offer is up";
    EXPECT_EQ(menu->m_OfferText->text(), OrvLocalizationConfiguration::GetValue(337));
    EXPECT_TRUE(menu->m_OfferCancel->activeInHierarchy());
    SettlementUIManager* results = SettlementUIManager::Instance();
    EXPECT_FALSE(results->WindowOpen());
    h.Tap(menu->m_OfferSure.Get());
    ASSERT_TRUE(videoDone) << "sure asks for the video";
    EXPECT_FALSE(menu->dialogOpen());
    videoDone(true);
    ASSERT_TRUE(menu->dialogOpen()) << "the extra time is announced";
    EXPECT_FALSE(menu->m_OfferCancel->activeInHierarchy()) << "one button";
    EXPECT_NE(menu->m_OfferText->text().find("120"), std::string::npos);
    h.Tap(menu->m_OfferSure.Get());
    EXPECT_EQ(h.rules()->State(), GlobalState::IDLE);
    // RunOut had left next to nothing on the clock, so more than 119 shows the announced 120
    // seconds less the few frames since.
    EXPECT_GT(h.rules()->clock(), 119.0f);
    EXPECT_FALSE(results->WindowOpen());

    // The second end: one video a battle, so the result.
    h.Pot({5});
    h.RunOut();
    EXPECT_FALSE(menu->dialogOpen());
    ASSERT_TRUE(results->WindowOpen());
    EXPECT_EQ(results->focused(), static_cast<SettlementWindow*>(results->m_GameOverUI.Get()));
    // One ball before the extra time and one after it make 100 + 100, so the score was carried
    // over the continue.
    h.hw.Step(90);
    EXPECT_EQ(results->m_GameOverUI->m_Score->text(), "200");
    EXPECT_EQ(ConstantData::vedioQuickFireCount(), 1);
}

TEST(TopMenuQuickFire, ACancelledOfferOrAFailedVideoShowsTheResult) {
    // Both passes end at the result by different routes: cancel refuses the offer, while sure
    // accepts it and the host answers false at once, inside the call itself.
    for (bool cancel : {true, false}) {
        Hud h;
        ConstantData::SetVedioQuickFireCount(2);
        BattleHooks::rewardedVideoReady = [] { return true; };
        BattleHooks::playRewardedVideo = [](int, std::function<void(bool)> done) { done(false); };
        h.RunOut();
        TopMenuQuickFire* menu = h.menu();
        ASSERT_TRUE(menu->dialogOpen());
        h.Tap(cancel ? menu->m_OfferCancel.Get() : menu->m_OfferSure.Get());
        EXPECT_EQ(h.rules()->State(), GlobalState::GAMEOVER);
        EXPECT_TRUE(SettlementUIManager::Instance()->WindowOpen()) << (cancel ? "cancelled" : "the video failed");
    }
}

// A video left today but none to show: the result says so.
TEST(TopMenuQuickFire, WithoutAVideoTheResultSaysSo) {
    Hud h;
    // No host to play one (the game's own connects the stand-in host).
    *BattleHooks::rewardedVideoReady = nullptr;
    *BattleHooks::playRewardedVideo = nullptr;
    // With two videos left, the count cannot be what holds the offer back; only the absent hooks
    // can.
    ConstantData::SetVedioQuickFireCount(2);
    h.RunOut();
    EXPECT_FALSE(h.menu()->dialogOpen());
    SettlementUIManager* results = SettlementUIManager::Instance();
    ASSERT_TRUE(results->WindowOpen());
    engine::Text* note = results->m_GameOverUI->m_Note.Get();
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->gameObject()->activeInHierarchy());
    EXPECT_EQ(note->text(), "暂无可用视频");
    EXPECT_EQ(ConstantData::vedioQuickFireCount(), 2) << "nothing was offered, nothing spent";
}

// Retry from the result is a fresh quick-fire game; back leaves the battle.
TEST(TopMenuQuickFire, RetryFromTheResultStartsAFreshGameAndBackLeaves) {
    for (const char* button : {"TryAgain", "Back"}) {
        Hud h;
        h.Pot({4});
        h.RunOut();
        SettlementUIManager* results = SettlementUIManager::Instance();
        ASSERT_TRUE(results->WindowOpen());
        h.hw.Step(30);
        engine::Transform* b = results->m_GameOverUI->transform()->Find(std::string("Window/") + button);
        ASSERT_NE(b, nullptr) << button;
        // Kept only to compare addresses: once the battle is left, the object behind it may be
        // gone, so it must not be dereferenced.
        PoolRulesBase* before = h.driver.rules();
        h.Tap(b->gameObject());
        ASSERT_TRUE(h.hw.RunUntil([&] { return h.driver.rules() != before; }, 120)) << button << " leaves the finished battle";
        if (std::string(button) == "Back") continue;
        h.hw.Step(2);
        PoolRulesQuickFire* now = h.rules();
        ASSERT_NE(now, nullptr) << button << ": a quick-fire table again";
        EXPECT_EQ(now->turn(), 1);
        // The new clock has already run for some frames, hence the margin of 0.2.
        EXPECT_NEAR(now->clock(), 120.0f, 0.2f);
        EXPECT_EQ(now->player()->Data().Score, 0);
        // The new game starts from the stored best, which the last one's 100 points reached.
        ASSERT_NE(ConstantData::quickFireRecords(), nullptr);
        EXPECT_GE(ConstantData::quickFireRecords()->HighScore, 100);
        EXPECT_EQ(now->player()->Data().HighScore, ConstantData::quickFireRecords()->HighScore);
    }
}

}  // namespace
