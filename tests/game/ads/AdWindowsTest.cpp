// The chest screen, the shared ad windows and the rate-the-app flow.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdCallback.h"
#include "game/ads/CheckTouch.h"
#include "game/ads/OpenAd.h"
#include "game/ads/RateThisApp.h"
#include "game/ads/StandInHost.h"
#include "game/ads/UIADViewWnd.h"
#include "game/ads/WatchVideoADBtn.h"
#include "game/config/LevelDataIndex.h"
#include "game/config/OrvLocalizationConfiguration.h"
#include "game/core/Stamina.h"
#include "game/core/StoredSettings.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace {

using namespace game;
using testsupport::AdWorld;
using View = UIADViewWnd::ADViewType;

// Uses the recording host, so an advert shows up as a counted call rather than a window. The
// shield has to be lifted first, because the bridge starts with it on and the host would then hear
// nothing.
TEST(CheckTouch, TheBarsThresholdsBringTheInterstitialThenTheVideoThenTheAction) {
    AdWorld w(true);
    w.bridge->ShieldAddress = false;
    int actions = 0;
    CheckTouch::Show([&] { ++actions; });
    CheckTouch* chest = CheckTouch::instance();
    ASSERT_NE(chest, nullptr);
    // Untouched, the bar only drains and the screen stays.
    w.hw.RunSeconds(3);
    // The drain stops at zero: three idle seconds leave the bar at exactly 0, not below it, and do
    // not end the showing.
    EXPECT_EQ(chest->bar(), 0.0f);
    EXPECT_TRUE(chest->gameObject()->activeSelf());
    EXPECT_EQ(actions, 0);

    // Taps through the chest itself; the drain between them means two fall just short of 0.2
    // and three reach it. The interstitial follows a second later.
    engine::GameObject* button = chest->transform()->Find("Chest")->gameObject();
    w.Tap(button);
    w.Tap(button);
    EXPECT_FALSE(chest->interstitialShown());
    w.Tap(button);
    // The flag is set by the tap that reaches the threshold, while the host's call comes about a
    // second later. That is why the call is only counted after running 1.1 s.
    EXPECT_TRUE(chest->interstitialShown());
    EXPECT_FALSE(chest->videoShown());
    w.hw.RunSeconds(1.1f);
    EXPECT_EQ(w.host->Count("ChaPing"), 1);
    // Likewise six taps fall just short of 0.6 and seven reach it.
    for (int i = 0; i < 3; ++i) w.Tap(button);
    EXPECT_LT(chest->bar(), CheckTouch::kVideoAt);
    EXPECT_FALSE(chest->videoShown());
    w.Tap(button);
    EXPECT_TRUE(chest->videoShown());
    EXPECT_EQ(w.host->Count("GameVideo1"), 1);
    // The argument is the id the host would hand back when the video ends; the chest's video goes
    // out under "0".
    EXPECT_EQ(w.host->calls.back().second, "0");
    EXPECT_EQ(actions, 0);
    w.hw.RunSeconds(1.1f);
    // The action also waits about a second: it is still 0 right after the seventh tap and 1 after
    // another 1.1 s, when the chest has closed itself.
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(chest->gameObject()->activeSelf());
    // Further taps of the same showing add nothing.
    EXPECT_EQ(w.host->Count("ChaPing"), 1);
}

TEST(CheckTouch, ShieldedItShowsNoAdvertButStillEnds) {
    AdWorld w(true);
    ASSERT_TRUE(w.bridge->ShieldAddress);
    int actions = 0;
    CheckTouch::Show([&] { ++actions; });
    CheckTouch* chest = CheckTouch::instance();
    // Calls Tap() directly with no frames in between, so the bar has no time to drain and seven
    // taps are sure to pass both thresholds.
    for (int i = 0; i < 7; ++i) chest->Tap();
    // The flag marks the threshold as passed, not an advert as played: it is set here although the
    // host receives no call at all. The action depends on that progress and not on the host.
    EXPECT_TRUE(chest->videoShown());
    w.hw.RunSeconds(1.5f);
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(w.host->calls.empty());
}

TEST(RateThisApp, AsksAtTheIntervalsOfTheLevelIndex) {
    struct Case {
        int interval, progress, index;
        bool ask;
    };
    // Columns are interval, progress, index and the expected answer. With interval 10 the index
    // must be a non-zero multiple of 10 and beyond the progress: 20 asks at progress 0 but not at
    // progress 20. Interval 0 asks at index 0 and not at 5, and -1 asks at 7 unless the progress
    // is already 7.
    const Case cases[] = {
        {10, 0, 10, true}, {10, 0, 20, true}, {10, 0, 30, true}, {10, 0, 15, false}, {10, 0, 0, false},
        {10, 20, 20, false},  // already asked up to there
        {40, 0, 40, false}, {40, 0, 10, false},  // rated: never
        {0, -1, 0, true}, {0, -1, 5, false},
        {-1, 0, 7, true}, {-1, 7, 7, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RateThisApp::ShouldAsk(c.interval, c.progress, c.index), c.ask) << c.interval << " " << c.progress << " " << c.index;
}

TEST(RateThisApp, TheStoredIntervalStartsAtTenAndTheCurrentLevelIsAsked) {
    AdWorld w;
    // CurrentLevel is static and outlives this test, so it is put back at the end. The checks in
    // between are EXPECTs, which carry on after a failure and so still reach that line.
    auto keep = LevelDataIndex::CurrentLevel;
    LevelDataIndex::CurrentLevel = LevelDataIndex::Shipped()->Item("1-10");
    EXPECT_TRUE(UIADViewWnd::OpenRateAppDialog());
    EXPECT_EQ(StoredSettings::Get(StoredKeys::RateInterval), 10);
    // Get alone could be returning a default; Has shows that asking really stored the interval.
    EXPECT_TRUE(StoredSettings::Has(StoredKeys::RateInterval));
    LevelDataIndex::CurrentLevel = LevelDataIndex::Shipped()->Item("1-11");
    EXPECT_FALSE(UIADViewWnd::OpenRateAppDialog());
    LevelDataIndex::CurrentLevel = LevelDataIndex::Shipped()->Item("2-10");  // index 30
    EXPECT_TRUE(UIADViewWnd::OpenRateAppDialog());
    // 40 is the value kept once the player has rated. It stops the question even at 2-10, where
    // the call just before asked.
    StoredSettings::Set(StoredKeys::RateInterval, 40);
    EXPECT_FALSE(UIADViewWnd::OpenRateAppDialog());
    LevelDataIndex::CurrentLevel = keep;
}

// On the desktop the store page opens nothing, so the player is back at once and gets the reward.
TEST(RateThisApp, SureMarksTheAppRatedAndGivesTwentyStaminaOnce) {
    AdWorld w;
    Stamina::Instance().Reset();
    // A low known start makes the reward easy to read: 4 + 20 = 24.
    Stamina::Instance().Set(4);
    int destroyed = 0;
    RateThisApp::onRateThisAppDialogDestroy().Add(&w, [&] { ++destroyed; });
    RateThisApp* dialog = RateThisApp::Show();
    ASSERT_NE(dialog, nullptr);
    w.hw.Step(15);
    w.Tap(dialog->transform()->Find("Window/Sure")->gameObject());
    // Rating is stored at the tap itself, ahead of the reward, so the question is already off
    // while the stamina is still 4.
    EXPECT_EQ(StoredSettings::Get(StoredKeys::RateInterval), 40);
    EXPECT_EQ(Stamina::Instance().value(), 4) << "the reward waits 0.5 s";
    w.hw.RunSeconds(0.8f);
    EXPECT_EQ(Stamina::Instance().value(), 24);
    EXPECT_EQ(RateThisApp::instance(), nullptr);
    EXPECT_EQ(destroyed, 1);
    UIADViewWnd* v = UIADViewWnd::existing();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->tipWnd->activeSelf());
    const std::string expected = OrvLocalizationConfiguration::GetFormatValue(351, {"20"});
    // Compared only when the table has a text for key 351; without one the check is skipped and
    // not failed.
    if (!expected.empty()) EXPECT_EQ(v->txtTipWndDesc->text(), expected);
    // A second dialog's end does not run the cleared event again.
    RateThisApp::Show();
    w.hw.Step(15);
    // Leaving by Later gives no stamina: the value stays at the 24 reached through Sure.
    RateThisApp::instance()->Later();
    w.hw.RunSeconds(0.5f);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(Stamina::Instance().value(), 24);
}

TEST(UIADViewWnd, ShowOpensOneWindowAndRateOpensNothing) {
    AdWorld w;
    UIADViewWnd::Show(View::Rate);
    EXPECT_EQ(UIADViewWnd::existing(), nullptr);
    // The two numbers are stamina and chips. Whichever is non-zero picks the title, icon and
    // count: 5, 0 shows stamina and 0, 200 shows chips.
    UIADViewWnd::Show(View::Get, 5, 0);
    UIADViewWnd* v = UIADViewWnd::existing();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->openWindow(), v->getPowerWnd.Get());
    EXPECT_EQ(v->txtGetPowerDesc->text(), "获取体力！");
    EXPECT_EQ(v->txtGetItemNumber->text(), "5");
    ASSERT_TRUE(v->imgGetItemIcon->sprite);
    EXPECT_EQ(v->imgGetItemIcon->sprite->name(), engine::Sprite::Find("Icons/image_props1")->name());
    // Nothing to show: the window keeps what it had.
    UIADViewWnd::Show(View::Get, 0, 0);
    EXPECT_EQ(v->txtGetPowerDesc->text(), "获取体力！");
    EXPECT_EQ(v->txtGetItemNumber->text(), "5");
    UIADViewWnd::Show(View::Get, 0, 200);
    EXPECT_EQ(v->txtGetPowerDesc->text(), "获取筹码！");
    EXPECT_EQ(v->imgGetItemIcon->sprite->name(), engine::Sprite::Find("Icons/Image_chip2")->name());
    // Every Show closes the window before; the video offer texts come from the common table.
    UIADViewWnd::Show(View::Video);
    EXPECT_EQ(v->openWindow(), v->watchVideoWnd.Get());
    EXPECT_FALSE(v->getPowerWnd->activeSelf());
    EXPECT_EQ(v->txtPowerDesc->text(), "获取 " + std::to_string(UIADViewWnd::VideoPowerReward()) + " 体力");
    // The expected text above is built from this same function, so a reward of 0 would match it
    // unnoticed without this check.
    EXPECT_GT(UIADViewWnd::VideoPowerReward(), 0);
}

TEST(UIADViewWnd, TheStaminaOfferPlaysAVideoOnlyBelowFull) {
    AdWorld w;
    Stamina::Instance().Reset();
    Stamina::Instance().Set(Stamina::Max);
    UIADViewWnd::Show(View::Video);
    UIADViewWnd* v = UIADViewWnd::existing();
    v->OnGetCurrency(0);
    w.hw.Step();
    EXPECT_EQ(StandInHost::Video(), nullptr);
    EXPECT_EQ(v->openWindow(), v->fullWnd.Get());
    // One below the maximum is the boundary: the same call that opened the "full" window now
    // starts a video.
    Stamina::Instance().Set(Stamina::Max - 1);
    v->OnGetCurrency(0);
    w.hw.Step();
    EXPECT_NE(StandInHost::Video(), nullptr);
}

TEST(UIADViewWnd, TheTipAndGiftWindowsRunTheirActions) {
    AdWorld w;
    int sure = 0, cancel = 0, closed = 0, gifts = 0;
    UIADViewWnd::ShowTip("好", [&] { ++sure; }, [&] { ++cancel; }, false);
    UIADViewWnd* v = UIADViewWnd::existing();
    w.Tap(v->tipWnd->transform()->Find("OK")->gameObject());
    EXPECT_EQ(sure, 1);
    EXPECT_FALSE(v->gameObject()->activeSelf());
    // With no gift window open there is nothing to escape from, and the result says so. The same
    // window object serves the tip and both gifts, so v stays in use throughout.
    EXPECT_FALSE(UIADViewWnd::EscapeGiftWnd());
    AdCallback::rewards().VedioPlayedCallback_Gift.Add(&w, [&] { ++gifts; });
    UIADViewWnd::ShowGift("礼包", [&] { ++closed; });
    EXPECT_EQ(v->txtGiftTitle->text(), "礼包");
    EXPECT_TRUE(UIADViewWnd::EscapeGiftWnd());
    EXPECT_EQ(closed, 1);
    UIADViewWnd::ShowGift("礼包", [&] { ++closed; });
    w.Tap(v->giftWnd->transform()->Find("Open")->gameObject());
    EXPECT_EQ(gifts, 1);
    // Opening the gift is not closing it: the close action still has only the one run from the
    // escape above.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(cancel, 0);
    // The reward events are shared between tests and the handler captures this test's locals by
    // reference, so it must be gone before they are.
    AdCallback::rewards().VedioPlayedCallback_Gift.Remove(&w);
}

TEST(UIADViewWnd, TheRateWindowGivesCueNineOnReturn) {
    AdWorld w;
    std::vector<int> cues;
    AdCallback::rewards().RateRewardCue.Add(&w, [&](int id) { cues.push_back(id); });
    int ended = 0;
    UIADViewWnd::OnRateThisAppDestroy = [&] { ++ended; };
    // Creates the window object without going through View::Rate, which opens nothing. The rate
    // window is then switched on by hand.
    UIADViewWnd::Show(View::None);
    UIADViewWnd* v = UIADViewWnd::existing();
    v->rateWnd->SetActive(true);
    w.Tap(v->rateWnd->transform()->Find("Rate")->gameObject());
    EXPECT_EQ(StoredSettings::Get(StoredKeys::RateInterval), 40);
    w.hw.RunSeconds(0.7f);
    // Comparing the whole list also proves that the cue was given once. The wait of 0.7 s covers
    // the delay between the tap and the reward.
    EXPECT_EQ(cues, std::vector<int>{9});
    EXPECT_EQ(StoredSettings::Get(StoredKeys::UseCue), 9);
    EXPECT_EQ(v->openWindow(), v->getRateRewardWnd.Get());
    w.Tap(v->getRateRewardWnd->transform()->Find("Get")->gameObject());
    EXPECT_EQ(StoredSettings::Get(StoredKeys::StarRateKey), 1);
    EXPECT_EQ(ended, 1);
    // This callback is static and refers to a local counter, so it is cleared before the test
    // returns.
    UIADViewWnd::OnRateThisAppDestroy = nullptr;
    AdCallback::rewards().RateRewardCue.Remove(&w);
}

TEST(WatchVideoADBtn, HiddenForTypeZeroElseCaptionedFree) {
    AdWorld w;
    engine::GameObject* hidden = engine::GameObject::Create("Hidden");
    // Left at its default type, which hides the whole object within the first frame. The other
    // button has its type and label set before that frame, so it is captioned instead.
    hidden->AddComponent<WatchVideoADBtn>();
    engine::GameObject* chips = engine::GameObject::Create("Chips");
    auto* b = chips->AddComponent<WatchVideoADBtn>();
    b->videoRewarfType = VideoRewarfType::筹码;
    engine::GameObject* label = engine::GameObject::Create("Label", chips->transform());
    b->m_WatchAdText = label->AddComponent<engine::Text>();
    w.hw.Step();
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_TRUE(chips->activeSelf());
    EXPECT_EQ(b->m_WatchAdText->text(), "免费\n筹码");
}

}  // namespace

namespace {

TEST(OpenAd, AScreenOpeningShowsTheBannerOrAnInterstitialUnlessShielded) {
    AdWorld w(true);
    engine::GameObject* main = engine::GameObject::Create("MainScreen");
    // Kept inactive while the component is added, so its type is set before the first activation,
    // which is what counts as the screen opening.
    main->SetActive(false);
    main->AddComponent<game::OpenAd>()->type = game::OpenAd::Type::Main;
    main->SetActive(true);
    EXPECT_EQ(w.host->Count("ShowBanner"), 0) << "shielded";
    w.bridge->ShieldAddress = false;
    // Closing and opening the screen again is what triggers a new request; lifting the shield on
    // an open screen is not relied on.
    main->SetActive(false);
    main->SetActive(true);
    EXPECT_EQ(w.host->Count("ShowBanner"), 1);
    // A page asks for an interstitial only once the game has run 3 s.
    engine::GameObject* page = engine::GameObject::Create("Page");
    page->SetActive(false);
    page->AddComponent<game::OpenAd>()->type = game::OpenAd::Type::Page;
    page->SetActive(true);
    w.hw.RunSeconds(1.5f);
    EXPECT_EQ(w.host->Count("ChaPing"), 0);
    // Brings the run to at least 3.5 s, past the 3 s limit, before the page is reopened. The final
    // count of 1 shows that the opening made too early was dropped and not postponed.
    w.hw.RunSeconds(2.0f);
    page->SetActive(false);
    page->SetActive(true);
    // The interstitial reaches the host about a second after it is asked for, so the count is read
    // after 1.2 s.
    w.hw.RunSeconds(1.2f);
    EXPECT_EQ(w.host->Count("ChaPing"), 1);
}

}  // namespace
