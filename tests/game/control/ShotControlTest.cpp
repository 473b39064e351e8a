#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/control/BallInHand.h"
#include "game/control/CueAndGuidelines.h"
#include "game/control/DragOperation.h"
#include "game/control/FineAim.h"
#include "game/control/FireSlider.h"
#include "game/control/OperateArea.h"
#include "game/control/PointerOperation.h"
#include "game/control/PoolCue.h"
#include "game/rules/BattleHooks.h"
#include "game/rules/PoolRulesBase.h"
#include "game/table/Constraint.h"
#include "game/table/GameManager.h"
#include "game/table/Pools.h"
#include "game/table/WhiteBall.h"
#include "game/ui/BaseUIController.h"
#include "tests/support/BattleWorld.h"

namespace {

using engine::Input;
using engine::Vector2;
using engine::Vector3;
using namespace game;

class ShotControl : public ::testing::Test {
protected:
    testsupport::BattleWorld bw;
    void SetUp() override {
        bw.ReadyToAim();
    }
    PoolCue* cue() { return bw.pools()->Cue(); }
    WhiteBall* ball() { return bw.pools()->CueBall(); }
    Vector2 BallScreen() {
        const Vector3 s = ball()->GetScreenPosition();
        return {s.x, s.y};
    }
    // The cue's aim as an angle on screen, degrees.
    float AimScreenAngle() {
        engine::Camera* cam = bw.pools()->SceneCamera();
        const Vector3 o = ball()->GetPosition();
        const Vector3 a = cam->WorldToScreenPoint(o), b = cam->WorldToScreenPoint(o + cue()->transform()->forward());
        return glm::degrees(std::atan2(b.y - a.y, b.x - a.x));
    }
    static float Wrap180(float a) {
        while (a > 180) a -= 360;
        while (a <= -180) a += 360;
        return a;
    }
};

// A finger sweeping once counter-clockwise around the ball: the summed turn is one full turn at
// 100 px or nearer, a quarter of it at 400 px; clockwise on screen is a positive Rotate.
TEST_F(ShotControl, DragAroundTheBallTurnsTheCueByTheSweptAngleScaledByDistance) {
    struct Case {
        float radius, expectedTurn;
    };
    for (const Case c : {Case{80.0f, -360.0f}, Case{400.0f, -90.0f}}) {
        SCOPED_TRACE(c.radius);
        const Vector2 o = BallScreen();
        auto at = [&](float deg) { return o + c.radius * Vector2(std::cos(glm::radians(deg)), std::sin(glm::radians(deg))); };
        Input::QueuePointerDown(at(0));
        bw.hw().Step();
        Input::QueuePointerMove(at(20));  // past the drag threshold: the drag begins here
        bw.hw().Step();
        float total = 0.0f, prev = cue()->curRotAngle();
        for (float deg = 22.0f; deg <= 380.0f + 0.01f; deg += 2.0f) {
            Input::QueuePointerMove(at(deg));
            bw.hw().Step();
            const float now = cue()->curRotAngle();
            EXPECT_GE(now, 0.0f);
            EXPECT_LT(now, 360.0f);
            total += Wrap180(now - prev);
            prev = now;
        }
        Input::QueuePointerUp(at(380));
        bw.hw().Step();
        EXPECT_NEAR(total, c.expectedTurn, 1.5f);
    }
}

TEST_F(ShotControl, MovingStraightAtTheBallTurnsNothing) {
    const Vector2 o = BallScreen();
    const float before = cue()->curRotAngle();
    Input::QueuePointerDown(o + Vector2(300, 0));
    bw.hw().Step();
    for (float x = 280; x >= 120; x -= 20) {
        Input::QueuePointerMove(o + Vector2(x, 0));
        bw.hw().Step();
    }
    Input::QueuePointerUp(o + Vector2(120, 0));
    bw.hw().Step();
    // Collinear screen vectors can leave a float's worth of angle.
    EXPECT_NEAR(Wrap180(cue()->curRotAngle() - before), 0.0f, 0.05f);
}

// A tap points the cue at the tapped spot only when the touch barely moved and was short; a touch
// that went further is a drag from its press, whatever it ends on: it turns the cue by the drag
// rule and never re-aims at the lift point. Distances in pixels along the circle round the ball.
TEST_F(ShotControl, TapOrDragByHowFarAndHowLongTheTouchWent) {
    struct Case {
        float moved;
        float held;  // seconds from press to lift
        bool tap;
        float via = 0;  // went this far out first, then came back
    };
    const Case cases[] = {
        {0, 0.05f, true},   {1, 0.05f, true},   {2, 0.1f, true},    {3, 0.1f, true},    {4, 0.1f, true},
        {5, 0.1f, false},   {6, 0.1f, false},   {8, 0.1f, false},   {9, 0.1f, false},   {10, 0.1f, false},
        {12, 0.1f, false},  {15, 0.1f, false},  {20, 0.1f, false},
        {0, 0.8f, false},   {3, 0.8f, false},   // a long press is no tap either
        {1, 0.2f, false, 12},  // a drag that comes back near its start is still a drag
    };
    constexpr float kRadius = 300.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.moved << " px, " << c.held << " s");
        const Vector2 o = BallScreen();
        // The cue points straight up the screen; the finger starts to the right of the ball.
        cue()->AimAtWorld(ball()->GetPosition() + Vector3(0, 0, 1));
        bw.hw().Step();
        const float before = AimScreenAngle();
        ASSERT_NEAR(before, 90.0f, 0.5f);
        const Vector2 press = o + Vector2(kRadius, 0);
        const float sweep = glm::degrees(c.moved / kRadius);  // anticlockwise along the circle
        auto along = [&](float deg) { return o + kRadius * Vector2(std::cos(glm::radians(deg)), std::sin(glm::radians(deg))); };
        const int frames = std::max(1, static_cast<int>(std::lround(c.held * 60.0f)));
        Input::QueuePointerDown(press);
        bw.hw().Step();
        if (c.via > 0) {
            Input::QueuePointerMove(along(glm::degrees(c.via / kRadius)));
            bw.hw().Step();
        }
        for (int f = 1; f < frames; ++f) {
            Input::QueuePointerMove(along(sweep * std::min(1.0f, f / 3.0f)));
            bw.hw().Step();
        }
        const Vector2 lift = along(sweep);
        Input::QueuePointerUp(lift);
        bw.hw().Step(2);
        const float now = AimScreenAngle();
        if (c.tap) {
            const float want = glm::degrees(std::atan2(lift.y - o.y, lift.x - o.x));
            EXPECT_NEAR(Wrap180(now - want), 0.0f, 0.5f) << "a tap aims at the spot";
        } else {
            // Dragged: turned by the swept angle scaled by distance, anticlockwise; not to the lift point.
            const bool dragged = std::max(c.moved, c.via) > OperateArea::kTapSlop;
            const float expected = dragged ? sweep * 100.0f / kRadius : 0.0f;
            EXPECT_NEAR(Wrap180(now - before), expected, 0.02f + 0.02f * expected);
        }
    }
}

// The fine-aim wheel under the power bar turns the cue 0.05 degrees per pixel of travel, from the
// first pixel, right = clockwise; not while the controls are masked.
TEST_F(ShotControl, FineAimWheelTurnsTheCueByAFixedRatio) {
    engine::Transform* strip = BaseUIController::fireSlider()->transform()->Find("FineAim");
    ASSERT_NE(strip, nullptr);
    auto* wheel = strip->gameObject()->GetComponent<FineAim>();
    ASSERT_NE(wheel, nullptr);
    bw.hw().RunSeconds(0.3f);  // the bar (and the wheel with it) has faded in
    const engine::Rect r = engine::RectTransformUtility::ScreenRect(strip->gameObject()->GetComponent<engine::RectTransform>(),
                                                                     BaseUIController::GetUICamera());
    EXPECT_GE(r.width, 64.0f);
    EXPECT_GE(r.height, 64.0f);
    auto slide = [&](float pixels, int steps) {
        const Vector2 from = r.center() - Vector2(pixels * 0.5f, 0);
        Input::QueuePointerDown(from);
        bw.hw().Step();
        for (int i = 1; i <= steps; ++i) {
            Input::QueuePointerMove(from + Vector2(pixels * i / steps, 0));
            bw.hw().Step();
        }
        Input::QueuePointerUp(from + Vector2(pixels, 0));
        bw.hw().Step();
    };
    struct Case {
        float pixels;
        int steps;
    };
    for (const Case c : {Case{60, 10}, Case{-40, 4}, Case{3, 3}, Case{-1, 1}}) {
        SCOPED_TRACE(c.pixels);
        const float before = AimScreenAngle(), roll = wheel->roll();
        slide(c.pixels, c.steps);
        EXPECT_NEAR(Wrap180(AimScreenAngle() - before), -c.pixels * FineAim::kDegreesPerPixel, 0.002f);
        EXPECT_NE(wheel->roll(), roll) << "the ridges roll with the finger";
    }
    // Under the mask (the computer plays, balls roll) it turns nothing and is drawn dimmed.
    BaseUIController::SetGlobalMask(true);
    bw.hw().Step();
    EXPECT_TRUE(wheel->m_Dim->activeSelf());
    const float before = AimScreenAngle();
    ASSERT_FALSE(wheel->Turn(100));
    slide(60, 6);
    EXPECT_EQ(AimScreenAngle(), before);
    BaseUIController::SetGlobalMask(false);
    bw.hw().Step();
    EXPECT_FALSE(wheel->m_Dim->activeSelf());
}

TEST_F(ShotControl, SettingTheSameStateTwiceDoesNotRestartTheOperation) {
    OperateArea* area = BaseUIController::cueOperateArea();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->current(), area->pointerOperation());
    const float before = cue()->curRotAngle();
    DragOperation::lastPointerPosition = BallScreen() + Vector2(0, 200);
    bw.rules()->SetState(GlobalState::IDLE);
    EXPECT_FLOAT_EQ(cue()->curRotAngle(), before);  // Begin would have aimed at the stored tap
    EXPECT_NE(DragOperation::lastPointerPosition.Get(), Vector2(0.0f));
    // Another state and back does run Begin, which consumes the tap.
    bw.rules()->SetState(GlobalState::NONE);
    bw.rules()->SetState(GlobalState::IDLE);
    EXPECT_EQ(DragOperation::lastPointerPosition.Get(), Vector2(0.0f));
    EXPECT_NE(cue()->curRotAngle(), before);
    DragOperation::lastPointerPosition = Vector2(0.0f);
}

TEST_F(ShotControl, SliderHalfwayGivesTheCurvedStrengthAndASmallReleaseShootsNothing) {
    FireSlider* slider = BaseUIController::fireSlider();
    ASSERT_NE(slider, nullptr);
    ASSERT_GT(slider->maxPower(), 0.0f);
    // The HUD is 1:1 with screen pixels at 1280x720.
    slider->CalculateSliderOffset(Vector3(0, -slider->maxPower() * 0.5f, 0));
    EXPECT_NEAR(slider->lastValue(), 0.4665f, 0.001f);
    EXPECT_NEAR(cue()->m_powerScalar, 0.4665f, 0.001f);
    slider->CalculateSliderOffset(Vector3(0, slider->maxPower() * 0.5f, 0));  // back to rest
    EXPECT_NEAR(slider->lastValue(), 0.0f, 1e-6f);

    slider->CalculateSliderOffset(Vector3(0, -slider->maxPower() * 0.025f, 0));
    const float small = slider->lastValue();
    ASSERT_GT(small, 0.0f);
    ASSERT_LE(small, 0.02f);
    engine::PointerEventData e;
    slider->OnFireSliderDragEnd(e);
    bw.hw().RunSeconds(0.5f);
    EXPECT_EQ(bw.rules()->State(), GlobalState::IDLE);
    EXPECT_EQ(slider->lastValue(), small);
    EXPECT_NEAR(slider->sliderTrans()->transform()->localPosition().y, 0.0f, 1e-3f);
}

// Pulling the knob with the mouse and letting go shoots.
TEST_F(ShotControl, PullingTheKnobAndLettingGoShoots) {
    FireSlider* slider = BaseUIController::fireSlider();
    const Vector2 k = engine::RectTransformUtility::WorldToScreenPoint(BaseUIController::GetUICamera(),
                                                                        slider->sliderTrans()->transform()->position());
    const Vector2 start(k.x, k.y);
    Input::QueuePointerDown(start);
    bw.hw().Step();
    for (int i = 1; i <= 10; ++i) {
        Input::QueuePointerMove(start - Vector2(0, 20.0f * i));
        bw.hw().Step();
    }
    EXPECT_GT(slider->lastValue(), 0.3f);
    Input::QueuePointerUp(start - Vector2(0, 200));
    bw.hw().Step();
    EXPECT_EQ(bw.rules()->State(), GlobalState::IDLE);  // the stroke comes first (timed in ShotPaths)
    bw.hw().RunSeconds(PoolCue::kStrikeDelay + 1.0f / 60.0f);
    EXPECT_EQ(bw.rules()->State(), GlobalState::ROLLING);
    EXPECT_GT(glm::length(ball()->body()->velocity()), 1.0f);
}

}  // namespace

// The cue and its lines are clipped to what the HUD leaves free: a cue reaching past the table's
// left edge goes under the power bar, never over it or seen through its panel.
TEST_F(ShotControl, TheCueAndLinesAreClippedClearOfTheHudColumns) {
    auto* canvas = engine::GameObject::Find("BattleCanvas")->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    const engine::Camera* ui = BaseUIController::GetUICamera();
    auto screenRect = [&](const char* name) {
        return engine::RectTransformUtility::ScreenRect(engine::GameObject::Find(name)->GetComponent<engine::RectTransform>(), ui);
    };
    const engine::Rect slider = screenRect("FireSlider"), spin = screenRect("Siding");
    int lineParts = 0;
    canvas->ForEachGraphic([&](engine::Graphic* g, const engine::CanvasNodeState& st, bool) {
        const std::string& n = g->gameObject()->name();
        if (n != "Cue" && n.rfind("AimLine", 0) != 0 && n.rfind("Ghost", 0) != 0) return;
        ++lineParts;
        ASSERT_TRUE(st.clipped) << n;
        EXPECT_GE(st.clip.x, slider.x + slider.width - 0.5f) << n << " reaches over the power bar";
        EXPECT_LE(st.clip.x + st.clip.width, spin.x + 0.5f) << n << " reaches over the spin panel";
        EXPECT_LE(st.clip.y + st.clip.height, screenRect("TopMenuRoot").y + 0.5f) << n << " reaches over the top menu";
        // The table itself stays inside: the cue ball is never cut off.
        EXPECT_TRUE(st.clip.Contains(BallScreen())) << n;
    });
    EXPECT_GE(lineParts, 4);
}
