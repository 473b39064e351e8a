#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/control/BallInHand.h"
#include "game/control/CueAndGuidelines.h"
#include "game/control/DragOperation.h"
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

TEST_F(ShotControl, TapAimsAtTheTappedSpotButTheEndOfADragIsNoTap) {
    const Vector2 o = BallScreen();
    const Vector2 tap = o + Vector2(260, 150);
    Input::QueueTap(tap);
    bw.hw().Step(2);
    EXPECT_NEAR(Wrap180(AimScreenAngle() - glm::degrees(std::atan2(150.0f, 260.0f))), 0.0f, 0.5f);

    // A short drag far from the ball turns the cue a little; releasing does not aim at the release point.
    const float before = AimScreenAngle();
    Input::QueuePointerDown(o + Vector2(300, -200));
    bw.hw().Step();
    Input::QueuePointerMove(o + Vector2(300, -170));
    bw.hw().Step();
    Input::QueuePointerMove(o + Vector2(300, -140));
    bw.hw().Step();
    Input::QueuePointerUp(o + Vector2(300, -140));
    bw.hw().Step(2);
    const float turned = Wrap180(AimScreenAngle() - before);
    EXPECT_GT(std::abs(turned), 0.5f);
    EXPECT_LT(std::abs(turned), 10.0f);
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

// Pulling the knob with the mouse and letting go strikes the cue ball 0.11 s later.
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
    EXPECT_EQ(bw.rules()->State(), GlobalState::IDLE);  // the strike animation runs first
    bw.hw().RunSeconds(0.2f);
    EXPECT_EQ(bw.rules()->State(), GlobalState::ROLLING);
    EXPECT_GT(glm::length(ball()->body()->velocity()), 1.0f);
}

}  // namespace
