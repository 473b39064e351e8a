// The shared widgets: the snapping scrollers, the one-at-a-time tips, the dialog's fallback, the
// card scale and the battle HUD's back key.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/tween/Animator.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/ConstantData.h"
#include "game/sim/BattleDriver.h"
#include "game/table/GameManager.h"
#include "game/ui/AnimationTools.h"
#include "game/ui/BaseUIController.h"
#include "game/ui/BlingBling.h"
#include "game/ui/ChapterCities.h"
#include "game/ui/EaseOutCubic.h"
#include "game/ui/RiseMask.h"
#include "game/ui/ScrollRectSnapElement.h"
#include "game/ui/ScrollRectSnapElements.h"
#include "game/ui/TextDialog.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace game;
using engine::Vector2;

// A 400-wide view over five 100-wide elements laid side by side from the view's centre.
class SnapScroller : public uitest::UiFixture {
protected:
    // The content hangs from its left edge at the view's centre, so its x is that edge's distance
    // from the centre. Element i has its middle 50 + 100 * i along the content and is centred when
    // x is -(50 + 100 * i): -50 for element 0, -350 for element 3. The other tests take their
    // numbers from this.
    SnapScroller() {
        engine::GameObject* view = Box("View", root, {0, 0}, {400, 200});
        scroll = view->AddComponent<engine::ScrollRect>();
        scroll->vertical = false;
        // Centring an end element leaves part of the view empty, and the tests also place the
        // content far outside it; a restricted scroll could pull it back.
        scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
        engine::GameObject* c = engine::GameObject::Create("Content", view->transform());
        content = c->AddComponent<engine::RectTransform>();
        content->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {500, 200});
        for (int i = 0; i < 5; ++i) {
            engine::GameObject* e = engine::GameObject::Create("E" + std::to_string(i), c->transform());
            e->AddComponent<engine::RectTransform>()->Set({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {50.0f + 100.0f * i, 0}, {100, 200});
        }
        scroll->content = content;
        snap = view->AddComponent<ScrollRectSnapElement>();
        snap->m_SnapTime = 0.3f;
        snap->Initialize();
        hw.Step();
    }
    void SetContentX(float x) {
        content->SetAnchoredPosition({x, 0});
        hw.Step();
    }
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    ScrollRectSnapElement* snap = nullptr;
};

TEST_F(SnapScroller, TheNearestElementIsTheOneClosestToTheCentreAndATieGoesRight) {
    struct Case {
        float contentX;
        int nearest;
    } cases[] = {
        {-50, 0},    // element 0 centred
        {-80, 0},    // 0 is 30 left of the centre, 1 is 70 right
        {-110, 1},   // 0 is 60 left, 1 is 40 right
        {-100, 1},   // an exact tie: the right-hand one
        {-450, 4},   // the last one
        {200, 0},    // everything right of the centre: the first
        {-900, 4},   // everything left of it: the last
    };
    for (const Case& c : cases) {
        SetContentX(c.contentX);
        EXPECT_EQ(snap->GetNearestIndex(0.0f), c.nearest) << "content at " << c.contentX;
    }
}

TEST_F(SnapScroller, ASnapOutsideTheListOrWhileHiddenDoesNothing) {
    SetContentX(-80);
    // -1 and 5 are the first indices outside the elements 0 to 4. A refused snap must neither
    // clamp to an end nor start moving, so the content stays at -80, where no element is centred.
    for (int i : {-1, 5, 99}) {
        snap->Snap2Element(i);
        hw.Step(30);
        EXPECT_EQ(snap->step(), ScrollRectSnapElement::SnappingStep::None);
        EXPECT_FLOAT_EQ(content->anchoredPosition().x, -80.0f) << i;
    }
    snap->gameObject()->SetActive(false);
    // The request made while hidden must not be kept: if it were, the view would come back on
    // element 2 at -250 and not on element 0 at -50.
    snap->Snap2Element(2);
    snap->gameObject()->SetActive(true);  // enabling snaps to 0, as a fresh view does
    hw.Step(40);
    EXPECT_EQ(snap->currentIndex(), 0);
    EXPECT_NEAR(content->anchoredPosition().x, -50.0f, 0.01f);
}

TEST_F(SnapScroller, ASnapEasesOutAndLandsExactlyAfterItsTime) {
    SetContentX(-50);
    int completed = -1;
    snap->onSnapElementComplete = [&](engine::Transform* t) { completed = t->gameObject()->name() == "E3" ? 3 : -2; };
    snap->Snap2Element(3);
    hw.Step();  // the snap starts at the end of this frame
    EXPECT_EQ(snap->step(), ScrollRectSnapElement::SnappingStep::Snapping);
    // Ease-out: more than half the way after a third of the time.
    hw.RunSeconds(0.1f);
    const float x = content->anchoredPosition().x;
    // The way is 300 long, from -50 to -350. A third of the time covers 1 - (2/3)^3, about 0.7 of
    // it, which puts the content near -261, well past the halfway mark at -200.
    EXPECT_LT(x, -50.0f - 0.5f * 300.0f);
    EXPECT_GT(x, -350.0f);
    hw.RunSeconds(0.25f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -350.0f);
    EXPECT_EQ(completed, 3);
    EXPECT_EQ(snap->step(), ScrollRectSnapElement::SnappingStep::None);
    // Halfway in time leaves 0.5^3 = 0.125 of the span of 10 still to go, so 20 - 1.25 = 18.75.
    EXPECT_FLOAT_EQ(EaseOutCubic(10, 20, 0.5f), 18.75f);
}

TEST_F(SnapScroller, ADragEndsOnTheNearestElementOnceTheScrollHasSlowed) {
    SetContentX(-50);
    snap->m_SpeedThreshold = 200.0f;
    // Dragged 230 to the left and held still before letting go: element 2 (200 along) is nearest.
    const Vector2 from = At({100, 0}), to = At({-130, 0});
    engine::Input::QueuePointerDown(from);
    hw.Step();
    for (int i = 1; i <= 10; ++i) {
        engine::Input::QueuePointerMove(from + (to - from) * (i / 10.0f));
        hw.Step();
    }
    EXPECT_EQ(snap->step(), ScrollRectSnapElement::SnappingStep::Drag);
    // Moves to the same point keep the drag alive without adding distance, so the speed of the
    // pull dies down before the release. The content is then at -50 - 230 = -280, 30 from element
    // 2's place at -250 and 70 from element 3's at -350.
    for (int i = 0; i < 10; ++i) {
        engine::Input::QueuePointerMove(to);
        hw.Step();
    }
    engine::Input::QueuePointerUp(to);
    hw.Step();
    EXPECT_NE(snap->step(), ScrollRectSnapElement::SnappingStep::Drag);
    hw.RunSeconds(2.0f);
    EXPECT_EQ(snap->currentIndex(), 2);
    EXPECT_NEAR(content->anchoredPosition().x, -250.0f, 0.01f);

    // A fling keeps going until the scroll has slowed, then settles on a whole element.
    engine::Input::QueuePointerDown(At({100, 0}));
    hw.Step();
    for (int i = 1; i <= 6; ++i) {
        engine::Input::QueuePointerMove(At({100.0f + 40.0f * i, 0}));
        hw.Step();
    }
    engine::Input::QueuePointerUp(At({340, 0}));
    hw.Step();
    hw.RunSeconds(4.0f);
    const float settled = content->anchoredPosition().x;
    // How far the fling carries is left open; only the landing is checked. A centred element i
    // gives -settled - 50 = 100 * i, so the remainder by 100 is zero.
    EXPECT_NEAR(std::fmod(-settled - 50.0f, 100.0f), 0.0f, 0.01f) << settled;
    EXPECT_EQ(snap->step(), ScrollRectSnapElement::SnappingStep::None);
}

TEST(GridSnap, AContentSettlesOnAWholeCell) {
    struct Case {
        float x;
        int gap;
        int offset;
    } cases[] = {{-0.4f, 220, 0}, {-109.6f, 220, 0}, {-110.4f, 220, 0}, {-111, 220, 220}, {-330, 220, 220}, {-331, 220, 440}, {75, 100, 100}, {12, 0, 12}};
    for (const Case& c : cases) EXPECT_EQ(ScrollRectSnapElements::SnapOffset(c.x, c.gap), c.offset) << c.x << " / " << c.gap;
}

// The scale falls from 1.2 at the centre to 1 at a distance of 420 and stays there beyond it;
// halfway, at 210 on either side, it is 1.1.
TEST(ChapterCard, GrowsTowardsTheCentreOfTheCarousel) {
    struct Case {
        float x;
        float scale;
    } cases[] = {{0, 1.2f}, {210, 1.1f}, {-210, 1.1f}, {420, 1.0f}, {900, 1.0f}};
    for (const Case& c : cases) EXPECT_NEAR(ChapterCities::ScaleAt(c.x, 1.2f, 420.0f).x, c.scale, 1e-5f) << c.x;
}

TEST(BlingBling, BlinksOnlyOnEvery600thFrameWithARollAboveFive) {
    EXPECT_TRUE(BlingBling::ShouldBlink(600, 6));
    EXPECT_TRUE(BlingBling::ShouldBlink(1200, 9));
    EXPECT_FALSE(BlingBling::ShouldBlink(600, 5));
    EXPECT_FALSE(BlingBling::ShouldBlink(601, 9));
}

class Tips : public uitest::UiFixture {
protected:
    Tips() {
        RegisterDialogTemplates();
        GameManager::SetCurrentUIRoot(root->gameObject());
    }
    // tipWindow is static and outlives the fixture. Emptying it here works even when a test stops
    // early; a hook left behind would hold a reference to a finished test's local.
    ~Tips() override { TextDialog::tipWindow = {}; }
};

TEST_F(Tips, ASecondTipWhileOneShowsIsDroppedAndTheTipLeavesByItself) {
    EXPECT_NE(TopBarTip::Show("第一条"), nullptr);
    EXPECT_EQ(TopBarTip::Show("第二条"), nullptr);
    EXPECT_NE(FloatTip::Show("浮动"), nullptr);
    EXPECT_EQ(FloatTip::Show("又一条"), nullptr);
    hw.RunSeconds(4.0f);
    EXPECT_EQ(root->Find(TopBarTip::kObjectName), nullptr);
    EXPECT_EQ(root->Find(FloatTip::kObjectName), nullptr);
    EXPECT_NE(TopBarTip::Show("第三条"), nullptr) << "once gone, the next one shows";
}

TEST_F(Tips, ADialogRunsItsCallbacksOnceAndTheHostsTipWindowTakesOverWhenSet) {
    int ok = 0, cancel = 0;
    TextDialog* d = TextDialog::Show2Button("确定吗？", [&] { ++ok; }, [&] { ++cancel; });
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->gameObject()->name(), TextDialog::kObjectName);
    EXPECT_TRUE(d->m_Button2->activeSelf());
    d->OnClick();
    d->OnCancel();  // already hidden: nothing more
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 0);
    EXPECT_FALSE(TextDialog::CancelLast(root)) << "a hidden dialog is not cancelled again";
    hw.RunSeconds(1.0f);
    EXPECT_TRUE(TextDialog::DialogsList().empty());

    std::string shown;
    TextDialog::tipWindow.show = [&](const std::string& text, std::function<void()>) { shown = text; };
    EXPECT_EQ(TextDialog::Show("筹码不足！", nullptr), nullptr);
    EXPECT_EQ(shown, "筹码不足！");
}

TEST_F(Tips, TheCurtainLoadsItsSceneWhenItHasRisenAndRaisesTheEvent) {
    int loads = 0, rises = 0;
    engine::SceneManager::RegisterScene(7, "Target", [&](engine::Scene&) { ++loads; });
    // The event outlives this test and the listener writes to a local, so it is added under this
    // and has to be removed with the same key at the end.
    ConstantData::onMaskRiseup.Add(this, [&] { ++rises; });
    engine::GameObject* mask = RiseMask::Build(root);
    EXPECT_FALSE(mask->activeSelf());
    RiseMask::Raise(mask, 7);
    RiseMask::Raise(mask, 7);  // a second press while it rises changes nothing
    // The event comes at the start of the rise, before any time has run. The scene waits for the
    // full rise: no load at half of kRiseTime, one load by one and a half.
    EXPECT_EQ(rises, 1);
    hw.RunSeconds(RiseMask::kRiseTime * 0.5f);
    EXPECT_EQ(loads, 0);
    hw.RunSeconds(RiseMask::kRiseTime);
    EXPECT_EQ(loads, 1);
    ConstantData::onMaskRiseup.Remove(this);
}

// The battle HUD's back key: a dialog first, then the windows that take it, then the pause menu.
TEST(BattleBackKey, ADialogThenAnEndOfGameWindowThenThePauseMenu) {
    testsupport::TempDataDir data;
    ConstantData::ResetForTests();
    RegisterDialogTemplates();
    BattleDriver battle({.type = GameType::Standard});
    battle.In([] {
        BaseUIController* hud = BaseUIController::Instance();
        ASSERT_NE(hud, nullptr);
        TextDialog::Show("对话框", nullptr);
        hud->HandleBackKey();
        EXPECT_TRUE(TextDialog::DialogsList().empty());
        EXPECT_TRUE(hud->menuHide());

        int windowBacks = 0;
        // A taker that returns true has used up the key, so the pause menu stays hidden; one that
        // returns false, as further down, passes the key on to the menu.
        BaseUIController::backKeyTakers.gameOver = [&] {
            ++windowBacks;
            return true;
        };
        hud->HandleBackKey();
        EXPECT_EQ(windowBacks, 1);
        EXPECT_TRUE(hud->menuHide());

        BaseUIController::backKeyTakers.gameOver = [] { return false; };
        hud->HandleBackKey();
        EXPECT_FALSE(hud->menuHide());
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        hud->HandleBackKey();
        EXPECT_TRUE(hud->menuHide());
        // The takers are static, so they are emptied here or a later HUD would still ask this
        // test's.
        BaseUIController::backKeyTakers = {};
    });
}

}  // namespace
