#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/control/BallInHand.h"
#include "game/control/OperateArea.h"
#include "game/control/PoolCue.h"
#include "game/control/Siding.h"
#include "game/control/SidingAnchor.h"
#include "game/rules/PoolRulesBase.h"
#include "game/table/Constraint.h"
#include "game/table/Pools.h"
#include "game/core/TableGeometry.h"
#include "game/table/WhiteBall.h"
#include "game/ui/BaseUIController.h"
#include "tests/support/BattleWorld.h"

namespace {

using engine::Input;
using engine::Vector2;
using engine::Vector3;
using namespace game;

class HudControls : public ::testing::Test {
protected:
    testsupport::BattleWorld bw;
    void SetUp() override {
        bw.ReadyToAim();
    }
    PoolCue* cue() { return bw.pools()->Cue(); }
    WhiteBall* ball() { return bw.pools()->CueBall(); }
    Siding* siding() { return BaseUIController::siding(); }
    // The screen pixel of a point in a HUD rect's local frame.
    static Vector2 ScreenOf(engine::Transform* t, Vector3 local) {
        return engine::RectTransformUtility::WorldToScreenPoint(BaseUIController::GetUICamera(), t->TransformPoint(local));
    }
    Vector2 ScreenOfWorld(Vector3 w) {
        const Vector3 s = bw.pools()->SceneCamera()->WorldToScreenPoint(w);
        return {s.x, s.y};
    }
    void Touch(Vector2 p) {
        Input::QueuePointerDown(p);
        bw.hw().Step();
        Input::QueuePointerUp(p);
        bw.hw().Step();
    }
};

// The glide ends on the target; its offset, in tenths with halves to even, reaches the cue.
TEST_F(HudControls, SpinOffsetIsQuantisedToTenthsWithHalvesToEven) {
    struct Case {
        Vector2 fraction, expected;
    };
    const Case cases[] = {
        {{0.25f, 0.75f}, {0.2f, 0.8f}},
        {{0.26f, -0.25f}, {0.3f, -0.2f}},
        {{-0.75f, 0.05f}, {-0.8f, 0.0f}},
        {{0.5f, -0.5f}, {0.5f, -0.5f}},
    };
    SidingAnchor* anchor = siding()->sidingAnchor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction.x);
        SCOPED_TRACE(c.fraction.y);
        anchor->SetTargetPosition(Vector3(c.fraction * anchor->m_MaxOffset, 0.0f));
        bw.hw().RunSeconds(0.3f);
        EXPECT_FALSE(anchor->enabled());
        EXPECT_NEAR(anchor->anchorOffset.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(anchor->anchorOffset.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(cue()->currentSidingOffset().x, c.expected.x, 1e-5f);
        EXPECT_NEAR(cue()->currentSidingOffset().y, c.expected.y, 1e-5f);
    }
}

// Touches on the ball face: inside it the spot itself, outside it the edge in that direction;
// a touch at the centre glides back without changing the chosen spin; the next turn clears it.
TEST_F(HudControls, TouchOnTheBallFacePicksTheSpin) {
    engine::Transform* face = siding()->sideBallO()->transform();
    const float M = siding()->sidingAnchor()->m_MaxOffset.x;
    Touch(ScreenOf(face, Vector3(0.42f * M, -0.61f * M, 0)));
    bw.hw().RunSeconds(0.3f);
    EXPECT_NEAR(siding()->sidingOffset().x, 0.4f, 1e-5f);
    EXPECT_NEAR(siding()->sidingOffset().y, -0.6f, 1e-5f);

    // Off the face (still on the panel): on the rim, up and to the left.
    Touch(ScreenOf(face, Vector3(-M * 1.2f, M * 1.2f, 0)));
    bw.hw().RunSeconds(0.3f);
    EXPECT_NEAR(siding()->sidingOffset().x, -0.7f, 1e-5f);
    EXPECT_NEAR(siding()->sidingOffset().y, 0.7f, 1e-5f);
    EXPECT_NEAR(glm::length(Vector2(siding()->anchorO()->localPosition())), M, 0.01f);

    Touch(ScreenOf(face, Vector3(0, 0, 0)));
    bw.hw().RunSeconds(0.3f);
    EXPECT_NEAR(glm::length(Vector2(siding()->anchorO()->localPosition())), 0.0f, 0.01f);
    EXPECT_NEAR(cue()->currentSidingOffset().x, -0.7f, 1e-5f);

    siding()->ResetAnchorOffset(3);
    EXPECT_EQ(cue()->currentSidingOffset(), Vector3(0.0f));
}

// A glide to the centre that picked up rounding on its way (a touch through a transform) is still
// a glide to the centre: the chosen spin stays; a target a hair further out is a real choice.
TEST_F(HudControls, AGlideToNearlyTheCentreLeavesTheSpinAlone) {
    SidingAnchor* anchor = siding()->sidingAnchor();
    const Vector2 M = anchor->m_MaxOffset;
    anchor->SetTargetPosition(Vector3(0.6f * M.x, 0.3f * M.y, 0.0f));
    bw.hw().RunSeconds(0.3f);
    ASSERT_NEAR(cue()->currentSidingOffset().x, 0.6f, 1e-5f);
    for (const Vector3 nearly : {Vector3(0.0f), Vector3(3e-6f, -2e-6f, 0.0f), Vector3(-1e-7f, 0.0f, 0.0f)}) {
        anchor->SetTargetPosition(nearly);
        bw.hw().RunSeconds(0.3f);
        EXPECT_NEAR(cue()->currentSidingOffset().x, 0.6f, 1e-5f) << nearly.x;
        EXPECT_NEAR(cue()->currentSidingOffset().y, 0.3f, 1e-5f) << nearly.x;
        EXPECT_NEAR(glm::length(Vector2(siding()->anchorO()->localPosition())), 0.0f, 1e-4f);
    }
    anchor->SetTargetPosition(Vector3(0.01f, 0.0f, 0.0f));
    bw.hw().RunSeconds(0.3f);
    EXPECT_NEAR(cue()->currentSidingOffset().x, 0.0f, 1e-5f);
}

// Touches on the side-view panel relative to the cue's pivot set the elevation.
TEST_F(HudControls, MasseCueElevationFromTheTouchDirection) {
    struct Case {
        Vector2 dir;
        int angle;
    };
    const Case cases[] = {
        {{1, -1}, 0},     // below the pivot
        {{0, -1}, 0},
        {{0, 1}, 90},     // straight up
        {{-1, 1}, 90},    // up and to the left stays at 90
        {{1, 1.02f}, 45},  // truncated, not rounded
        {{1, 0.01f}, 0},  // just above level truncates to 0
    };
    engine::Transform* masse = siding()->transform()->Find("Masse");
    ASSERT_NE(masse, nullptr);
    // The pivot in the panel's frame; the panel turns nothing, so panel directions are screen directions.
    const Vector3 pivot = masse->InverseTransformPoint(BaseUIController::siding()->m_MasseCue->transform()->position());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        Touch(ScreenOf(masse, pivot + Vector3(glm::normalize(c.dir) * 60.0f, 0)));
        EXPECT_EQ(siding()->MasseAngle(), c.angle);
        const std::string label = siding()->m_MasseText->text();
        EXPECT_EQ(label, std::to_string(c.angle) + "°");
        // The spin scale follows the elevation.
        EXPECT_NEAR(cue()->sidingPointOffset(), 0.006f + 0.004f * c.angle / 90.0f, 1e-6f);
    }
}

class BallInHandControl : public HudControls {
protected:
    void SetUp() override {
        bw.ClearTable();
        bw.Place(0, -2.0f, 0.0f);
        bw.Place(3, -1.0f, 0.5f);
        bw.rules()->SetTurn(2);
        bw.rules()->SetState(GlobalState::DRAG_WHITEBALL);
        bw.hw().Step();
    }
    // A drag anywhere on the table moves the ball by the finger's movement in world units.
    void DragBy(Vector3 worldDelta) {
        const Vector2 start(640, 250);
        const Vector2 d = ScreenOfWorld(worldDelta) - ScreenOfWorld(Vector3(0.0f));
        Input::QueuePointerDown(start);
        bw.hw().Step();
        for (int i = 1; i <= 10; ++i) {
            Input::QueuePointerMove(start + d * (i / 10.0f));
            bw.hw().Step();
        }
        Input::QueuePointerUp(start + d);
        bw.hw().Step();
    }
    engine::Color MarkerColor() { return BaseUIController::hand()->m_Image->color; }
};

TEST_F(BallInHandControl, BlockedSpotIsRefusedAndAFreeSpotConfirms) {
    EXPECT_FALSE(cue()->gameObject()->activeSelf());
    const float y0 = ball()->GetPosition().y;
    DragBy(Vector3(1.0f, 0, 0.5f));  // onto ball 3
    EXPECT_NEAR(ball()->GetPosition().x, -1.0f, 0.02f);
    EXPECT_NEAR(ball()->GetPosition().z, 0.5f, 0.02f);
    EXPECT_EQ(BaseUIController::hand()->state(), 1);
    bw.hw().RunSeconds(0.25f);
    EXPECT_NEAR(MarkerColor().g, 0.0f, 1e-3f);
    EXPECT_NEAR(MarkerColor().r, 1.0f, 1e-3f);

    Input::QueueTap({640, 250});
    bw.hw().Step(2);
    EXPECT_EQ(bw.rules()->State(), GlobalState::DRAG_WHITEBALL);

    DragBy(Vector3(0, 0, -1.0f));
    EXPECT_EQ(BaseUIController::hand()->state(), 0);
    bw.hw().RunSeconds(0.25f);
    EXPECT_NEAR(MarkerColor().g, 1.0f, 1e-3f);

    const Vector2 tap = ScreenOfWorld(Vector3(3.0f, 0, -0.5f));
    Input::QueueTap(tap);
    bw.hw().Step(2);
    EXPECT_EQ(bw.rules()->State(), GlobalState::IDLE);
    EXPECT_TRUE(cue()->gameObject()->activeSelf());
    EXPECT_NEAR(ball()->GetPosition().y, y0, 1e-4f);
    EXPECT_FALSE(ball()->sphereCollider()->isTrigger());
    // The confirming tap also aims the cue at the tapped spot.
    const Vector3 f = cue()->transform()->forward();
    const Vector3 want = glm::normalize(Vector3(3.0f, 0, -0.5f) - Vector3(-1.0f, 0, -0.5f));
    EXPECT_GT(glm::dot(glm::normalize(Vector3(f.x, 0, f.z)), want), 0.999f);
}

// A ball picked up under the finger stays under it, from the first step of the drag (however big
// the step that leaves the tap slop) and again after the finger ran past a face of the box.
TEST_F(BallInHandControl, TheCarriedBallSitsUnderThePointer) {
    struct Case {
        Vector2 grab;  // where on the ball the finger pressed, pixels from its centre
        float step;    // pixels per move
    };
    Constraint* box = ball()->constraint();
    for (const Case c : {Case{{0, 0}, 5}, Case{{0, 0}, 10}, Case{{0, 0}, 17}, Case{{6, -4}, 29}, Case{{-3, 5}, 2}}) {
        SCOPED_TRACE(testing::Message() << "grab " << c.grab.x << "," << c.grab.y << " step " << c.step);
        bw.Place(0, -2.0f, 0.0f);
        bw.hw().Step();
        const Vector2 press = ScreenOfWorld(ball()->GetPosition()) + c.grab;
        Input::QueuePointerDown(press);
        bw.hw().Step();
        Vector2 finger = press;
        const Vector2 dir = glm::normalize(Vector2(0.3f, -1.0f));
        // 200 px down the table: inside the box from every spot it starts at.
        for (int i = 0; glm::length(finger - press) + c.step <= 200.0f; ++i) {
            finger += dir * c.step;
            Input::QueuePointerMove(finger);
            bw.hw().Step();
            if (glm::length(finger - press) <= OperateArea::kTapSlop) continue;  // not yet a drag
            const Vector2 off = ScreenOfWorld(ball()->GetPosition()) + c.grab - finger;
            EXPECT_LE(glm::length(off), 1.0f) << "move " << i;
        }
        // Far past the bottom face, then back inside: under the finger again.
        Input::QueuePointerMove(finger + Vector2(0, -900));
        bw.hw().Step();
        EXPECT_NEAR(ball()->GetPosition().z, box->min().z, 1e-4f);
        Input::QueuePointerMove(finger + Vector2(40, 30));
        bw.hw().Step();
        EXPECT_LE(glm::length(ScreenOfWorld(ball()->GetPosition()) + c.grab - (finger + Vector2(40, 30))), 1.0f);
        Input::QueuePointerUp(finger + Vector2(40, 30));
        bw.hw().Step();
    }
}

// The ball stops on the faces of the turn's box, the break box on turn 1, while the finger goes on.
// Its corners lie by the corner pockets, whose mouths nudge slow balls in.
TEST_F(BallInHandControl, PlacementIsClampedToTheTurnsBox) {
    struct Case {
        int turn;
        Vector3 delta;
    };
    Constraint* box = ball()->constraint();
    ASSERT_NE(box, nullptr);
    for (const Case c : {Case{2, {20, 0, 20}}, Case{2, {-20, 0, -20}}, Case{1, {20, 0, 20}}, Case{1, {-20, 0, -20}}}) {
        SCOPED_TRACE(c.turn);
        bw.rules()->SetTurn(c.turn);
        bw.Place(3, 4.5f, 2.0f);
        DragBy(c.delta);
        bw.hw().RunSeconds(0.3f);  // a carried ball stays where it was left, even by a pocket's mouth
        const Vector3 lo = box->min(), hi = box->max(), p = ball()->GetPosition();
        EXPECT_NEAR(p.x, c.delta.x > 0 ? hi.x : lo.x, 1e-4f);
        EXPECT_NEAR(p.z, c.delta.z > 0 ? hi.z : lo.z, 1e-4f);
    }
    bw.rules()->SetTurn(1);
    const float breakMaxX = box->max().x;
    bw.rules()->SetTurn(2);
    EXPECT_LT(breakMaxX, box->max().x - 1.0f);  // the break box is the smaller one
}

}  // namespace
