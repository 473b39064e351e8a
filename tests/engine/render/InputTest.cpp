/*
 * Queues key and pointer events, steps a headless world and polls the state Input reports back.
 * Queued events show up at the next hw.Step(), so each check follows a step, and one-frame states
 * such as down and up must be read before the step after that. The pointer is checked both as
 * mouse button 0 and as touch 0.
 */
#include <gtest/gtest.h>

#include "engine/render/Input.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so each one gets its own world with an EventSystem
    // in it.
    InputTest() { hw.world().GetOrAddSubsystem<EventSystem>(); }
    testsupport::HeadlessWorld hw;
};

TEST_F(InputTest, KeyDownHoldsForExactlyOneFrameAndKeyWhileHeld) {
    Input::QueueKey(KeyCode::T, true);
    hw.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::T));
    EXPECT_TRUE(Input::GetKey(KeyCode::T));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::S));
    hw.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::T));
    EXPECT_TRUE(Input::GetKey(KeyCode::T));
    Input::QueueKey(KeyCode::T, false);
    hw.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::T));
    EXPECT_FALSE(Input::GetKey(KeyCode::T));
}

TEST_F(InputTest, KeyPressIsTheBackKeyForOneFrameThenReleases) {
    // One queued press gives both edges: the first step reports down, the second reports up with
    // no release queued.
    Input::QueueKeyPress(KeyCode::Escape);
    hw.Step();
    EXPECT_TRUE(Input::backKeyDown());
    hw.Step();
    EXPECT_FALSE(Input::backKeyDown());
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, PointerReadsAsMouseAndAsTouchZero) {
    Input::QueuePointerDown({100, 200});
    hw.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::QueuePointerMove({130, 180});
    hw.Step();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta runs from the last frame's position: 130 - 100 = 30 and 180 - 200 = -20.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, -20));
    hw.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::QueuePointerUp({130, 180});
    hw.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch is still counted in the frame it ends and goes one step later.
    hw.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ATapInOneFrameIsBothDownAndUp) {
    Input::QueueTap({5, 5});
    hw.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

}  // namespace
