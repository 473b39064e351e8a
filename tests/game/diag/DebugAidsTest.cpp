// The debugging aids: the drawers, the log labels and the overlay they draw on.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/PlatformLog.h"
#include "engine/core/Transform.h"
#include "engine/render/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/config/ConfigReaders.h"
#include "game/config/OrvLocalizationConfiguration.h"
#include "game/diag/CanvasBuggerFix.h"
#include "game/diag/DBERP.h"
#include "game/diag/DebugOverlay.h"
#include "game/diag/HUDDebug.h"
#include "game/diag/Label.h"
#include "game/diag/TextID.h"
#include "game/core/StoredKeys.h"
#include "game/core/StoredSettings.h"
#include "game/core/ConstantData.h"
#include "game/core/SceneIndex.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/LaunchUIController.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace game;
using engine::Vector3;

// The data directory is declared before the world, so it exists when the scene loads and outlives
// the world at the end. The overlay switch and the log hook are reached through static calls and
// would carry over into the next test, so TearDown puts both back.
class DebugAids : public ::testing::Test {
protected:
    void SetUp() override {
        hw.LoadScene(41, [] { EnsureConfigReaders(); });
        overlay = DebugOverlay::Ensure();
        hw.Step();
    }
    void TearDown() override {
        DebugOverlay::SetEnabled(false);
        engine::PlatformLog::ClearHook();
    }
    testsupport::TempDataDir data;
    testsupport::HeadlessWorld hw;
    DebugOverlay* overlay = nullptr;
};

TEST_F(DebugAids, TrackerSamplesOnItsFramesAndDrawsOnceItHasThreePoints) {
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition({1, 0, 1});
    auto* tracker = static_cast<Tracker*>(DBERP::GetComponentWithType(DebuggerType::Tracker, target));
    ASSERT_NE(tracker, nullptr);
    // The tracker comes back without a target, so the transform has to be set before the first
    // step if there is to be anything to sample.
    tracker->SetTransform(target->transform());
    // Every frame, but a still object gives one point and no line.
    tracker->SetTrackFrameCount(-1);
    // All ten frames are due, but a position equal to the last point adds no new one, and a line
    // cannot be drawn from a single point.
    hw.Step(10);
    EXPECT_EQ(tracker->m_Points.size(), 1u);
    EXPECT_EQ(tracker->linesDrawn(), 0);
    // Moving, every fifth frame: the frames whose number is a multiple of 5.
    tracker->SetTrackFrameCount(5);
    // Any 20 frames in a row hold four multiples of 5, so four samples join the point left by the
    // still phase: 5 points, with 4 lines between neighbours. The first pass leaves the target
    // where it stood and would add no point if it were the sampled one, so steps added before this
    // loop can change the count.
    for (int i = 0; i < 20; ++i) {
        target->transform()->SetPosition({1.0f + 0.1f * i, 0, 1});
        hw.Step();
    }
    EXPECT_EQ(tracker->m_Points.size(), 5u);
    EXPECT_EQ(tracker->linesDrawn(), 4);
    EXPECT_FALSE(tracker->Due(7));
    EXPECT_TRUE(tracker->Due(10));
    // A count of 0 makes frame 0 due but not frame 5. It is a case of its own, unlike -1, which
    // samples on each frame.
    tracker->SetTrackFrameCount(0);
    EXPECT_TRUE(tracker->Due(0));
    EXPECT_FALSE(tracker->Due(5));
    // Asked again, the same tracker comes back cleared.
    EXPECT_EQ(DBERP::GetComponentWithType(DebuggerType::Tracker, target), tracker);
    // Asking again clears the points and the target on the same object, so a caller that wants to
    // go on tracking must set the transform once more.
    EXPECT_TRUE(tracker->m_Points.empty());
    EXPECT_FALSE(tracker->m_TargetTransform);
    // A number outside the known kinds gives null, so the result needs a check before it is cast
    // and used.
    EXPECT_EQ(DBERP::GetComponentWithType(static_cast<DebuggerType>(7), target), nullptr);
}

TEST_F(DebugAids, DrawerRaysAreNormalisedAndTakeTheLastColourPastTheList) {
    engine::GameObject* target = engine::GameObject::Create("Target");
    auto* drawer = static_cast<Drawer*>(DBERP::GetComponentWithType(DebuggerType::Drawer, target));
    // The lengths 3, 2 and 5 are dropped and the directions kept: {3, 0, 0} is stored as {1, 0,
    // 0}.
    drawer->SetRays({{3, 0, 0}, {0, 0, 2}, {0, 5, 0}});
    EXPECT_FLOAT_EQ(glm::length(drawer->m_RayDirs[0]), 1.0f);
    EXPECT_EQ(drawer->ColorOf(0), engine::Colors::white);
    // Two colours serve three rays: ray 0 takes red, and ray 2, past the end of the list, takes
    // the last entry, green. Before a list is set, ray 0 is white.
    drawer->SetLineColors({engine::Colors::red, engine::Colors::green});
    EXPECT_EQ(drawer->ColorOf(0), engine::Colors::red);
    EXPECT_EQ(drawer->ColorOf(2), engine::Colors::green);
    // Nothing reaches the overlay while it is off; on, every ray does.
    drawer->SetTransform(target->transform());
    hw.Step(2);
    EXPECT_EQ(overlay->segmentsLastFrame(), 0);
    // The same drawer and rays now give three segments, one for each direction, so it was the
    // switch alone that held them back.
    DebugOverlay::SetEnabled(true);
    hw.Step(2);
    EXPECT_EQ(overlay->segmentsLastFrame(), 3);
}

TEST_F(DebugAids, TheOverlayIsOffUntilF3AndGivesTheLogHookBackWhenOff) {
    // Showing and hiding works on the Root child, while the component stays on the parent object.
    // The Label exists only while the overlay is on, so the pointer fetched below must not be used
    // after the second F3.
    engine::Transform* root = overlay->transform()->Find("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->gameObject()->activeSelf());
    EXPECT_EQ(overlay->GetComponent<Label>(), nullptr);
    // The press is only queued here and takes effect during the steps that follow, so the state is
    // read after them.
    engine::Input::QueueKeyPress(engine::KeyCode::F3);
    hw.Step(2);
    EXPECT_TRUE(DebugOverlay::Enabled());
    EXPECT_TRUE(root->gameObject()->activeSelf());
    Label* label = overlay->GetComponent<Label>();
    ASSERT_NE(label, nullptr);
    engine::PlatformLog::Emit("lost texture", engine::LogType::Warning, "Table.cpp:12");
    // The overlay's text is read after a frame. It holds the kind and the stack joined by a colon;
    // the message "lost texture" does not appear in it.
    hw.Step();
    EXPECT_EQ(overlay->logText()->text(), "Warning:Table.cpp:12");
    engine::Input::QueueKeyPress(engine::KeyCode::F3);
    hw.Step(2);
    EXPECT_FALSE(root->gameObject()->activeSelf());
    EXPECT_EQ(overlay->GetComponent<Label>(), nullptr);
}

// The label echoes each entry to the platform log; the echo must not come back into it.
TEST_F(DebugAids, LabelsEchoDoesNotFeedBack) {
    engine::GameObject* go = engine::GameObject::Create("Label");
    auto* label = go->AddComponent<Label>();
    engine::PlatformLog::Emit("boom", engine::LogType::Error, "Rules.cpp:7");
    // No step is needed: the string changes inside Emit. If the echo were taken as a new entry,
    // this text would be overwritten or the call would go round without end.
    EXPECT_EQ(label->stringToEdit, "Error:Rules.cpp:7");
    label->message("set by hand");
    EXPECT_EQ(label->stringToEdit, "set by hand");
}

TEST_F(DebugAids, HUDDebugShowsTheKindAndStackAndOnlyTheFirstTakesTheHook) {
    engine::GameObject* a = engine::GameObject::Create("HUDDebug");
    auto* text = engine::GameObject::Create("Text", a->transform())->AddComponent<engine::Text>();
    auto* first = a->AddComponent<HUDDebug>();
    // The text is assigned after AddComponent, so it has to be in place before the first entry is
    // emitted. The second HUDDebug gets no text, as the hook stays with the first.
    first->txtContent = text;
    engine::GameObject* b = engine::GameObject::Create("HUDDebug2");
    auto* second = b->AddComponent<HUDDebug>();
    EXPECT_EQ(HUDDebug::instance(), first);
    EXPECT_NE(second, HUDDebug::instance());
    engine::PlatformLog::Emit("ignored message", engine::LogType::Assert, "at Cue.cpp:3");
    // Unlike Label, HUDDebug puts no separator between the kind and the stack, so "Assert" runs
    // straight into "at".
    EXPECT_EQ(text->text(), "Assertat Cue.cpp:3");
}

TEST_F(DebugAids, TextIDAndCanvasBuggerFix) {
    engine::GameObject* go = engine::GameObject::Create("Caption");
    auto* t = go->AddComponent<engine::Text>();
    go->AddComponent<TextID>()->ID = 512;
    auto* group = go->AddComponent<engine::CanvasGroup>();
    auto* fix = go->AddComponent<CanvasBuggerFix>();
    fix->m_BlocksRaycasts = false;
    fix->m_Interactable = false;
    hw.Step();
    EXPECT_EQ(t->text(), OrvLocalizationConfiguration::GetValue(512));
    // Without this check the comparison above would also pass if the lookup gave an empty string
    // for 512.
    EXPECT_FALSE(t->text().empty());
    // The group is changed behind the component's back. Switching the object off puts the wanted
    // values back, and so does switching it on, both inside SetActive and without a frame in
    // between.
    group->blocksRaycasts = true;
    group->interactable = true;
    go->SetActive(false);
    EXPECT_FALSE(group->blocksRaycasts);
    group->blocksRaycasts = true;
    go->SetActive(true);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_FALSE(group->interactable);
}

// Every scene has the overlay, not only the battle: F3 on the notice and on the home screen
// shows the last log line, and the one overlay is kept from scene to scene.
TEST(DebugOverlayScenes, F3WorksOnTheNoticeAndTheHomeScreen) {
    // The fixture is not used here because it makes an overlay itself, which would hide whether
    // the scenes bring their own. The set-up and the clean-up are therefore done by hand in this
    // test.
    testsupport::TempDataDir data;
    testsupport::HeadlessWorld hw;
    ConstantData::ResetForTests();
    SetSceneVisuals(false);
    RegisterScenes();
    hw.LoadScene(kPrivacyScene);
    hw.Step(2);
    DebugOverlay* overlay = DebugOverlay::Instance();
    ASSERT_NE(overlay, nullptr) << "the notice has one";
    engine::GameObject* root = overlay->transform()->Find("Root")->gameObject();
    EXPECT_FALSE(root->activeSelf()) << "off in normal play";
    StoredSettings::Set(StoredKeys::YinSi, 1);
    hw.LoadScene(kLaunchScene);
    ASSERT_TRUE(hw.RunUntil([] { return LaunchUIController::instance() != nullptr; }, 60));
    // The root pointer was fetched in the notice scene. It can still be used after the load
    // because the overlay, and its children with it, are kept.
    EXPECT_EQ(DebugOverlay::Instance(), overlay);
    EXPECT_FALSE(root->activeSelf());
    engine::Input::QueueKeyPress(engine::KeyCode::F3);
    hw.Step(2);
    EXPECT_TRUE(root->activeSelf());
    engine::PlatformLog::Emit("no card picture", engine::LogType::Warning, "LaunchScene.cpp:9");
    hw.Step();
    EXPECT_EQ(overlay->logText()->text(), "Warning:LaunchScene.cpp:9");
    engine::Input::QueueKeyPress(engine::KeyCode::F3);
    hw.Step(2);
    EXPECT_FALSE(root->activeSelf());
    DebugOverlay::SetEnabled(false);
    engine::PlatformLog::ClearHook();
    ConstantData::ResetForTests();
}

}  // namespace
