/*
 * Steps an Animator through its states at a fixed 60 frames a second and checks the current state,
 * the scale its tweens set and a log of its callbacks. Triggers, bools, integers and clip ends
 * choose the next state; entering a state runs its callback, which starts a tween and hands it to
 * the animator. Since the step is fixed, each test counts frames to land just before or just after
 * a moment in a clip.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Animator.h"
#include "engine/tween/Tweens.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

// One frame. At this step 0.1 s is 6 frames, 0.2 s is 12 and 0.3 s is 18.
constexpr float kDt = 1.0f / 60.0f;

// A dialog-like panel: hidden at scale 0, "Show" grows it over 0.3 s with an event a third of
// the way, "Hide" shrinks it over 0.2 s; both reachable from any state by trigger.
class AnimatorTest : public ::testing::Test {
protected:
    // Declared before go, because members are initialised in this order and the world has to exist
    // when the object is created.
    testsupport::HeadlessWorld hw{kDt};
    GameObject* go = GameObject::Create("Dialog");
    Animator* anim = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        go->transform()->SetLocalScale(Vector3(0.0f));
        anim = go->AddComponent<Animator>();
        // Added first, and the state the animator begins in when no default state is set.
        anim->AddState("Hidden", {});
        // Length, loop flag, callback on entry, then events with their times. Track ties the tween
        // to the state, so that leaving the state early stops it.
        anim->AddState("Show", {0.3f, false,
                                [](Animator& a) { a.Track(Tweens::Scale(a.transform(), 1.0f, 0.3f)); },
                                {{0.1f, "OnAnimationBegion", "Show"}, {0.3f, "OnAnimationEnd", "Show"}}});
        anim->AddState("Hide", {0.2f, false, [](Animator& a) { a.Track(Tweens::Scale(a.transform(), 0.0f, 0.2f)); }, {}});
        // An empty source name means the transition applies from any state.
        anim->AddTriggerTransition("", "Show", "Show");
        anim->AddTriggerTransition("", "Hide", "Hide");
        anim->onClipBegin.Add(this, [this](const std::string& s) { log.push_back("begin " + s); });
        anim->onClipEnd.Add(this, [this](const std::string& s) { log.push_back("end " + s); });
        anim->onEvent.Add(this, [this](const AnimationEvent& e) { log.push_back(e.function + " " + e.stringParameter); });
    }
    float Scale() const { return go->transform()->localScale().x; }
};

}  // namespace

TEST_F(AnimatorTest, TriggerEntersTheStateAndRaisesItsEventsInOrder) {
    // Lets the animator enter its first state, so that clearing the log removes whatever that
    // entry wrote.
    hw.Step(1);
    EXPECT_TRUE(anim->IsInState("Hidden"));
    log.clear();
    anim->SetTrigger("Show");
    hw.Step(1);
    EXPECT_TRUE(anim->IsInState("Show"));
    EXPECT_FALSE(anim->GetTrigger("Show")) << "the transition consumes its trigger";
    EXPECT_NEAR(Scale(), 1.0f / 18.0f, 1e-3f);  // the clip's tween ran this same frame
    // Five frames in all, 0.083 s, so the event at 0.1 s is still to come. Two more make 0.117 s
    // and raise it.
    hw.Step(4);
    EXPECT_EQ(log, (std::vector<std::string>{"begin Show"}));
    hw.Step(2);  // past 0.1 s into the clip
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], "OnAnimationBegion Show");
    // 19 frames in all, one past the clip's 18. The event at 0.3 s shares its time with the clip's
    // end and is logged before it.
    hw.Step(12);
    EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
    EXPECT_EQ(log, (std::vector<std::string>{"begin Show", "OnAnimationBegion Show", "OnAnimationEnd Show", "end Show"}));
    hw.Step(30);
    EXPECT_EQ(log.size(), 4u) << "a clip that does not loop ends once";
    EXPECT_TRUE(anim->IsInState("Show"));
}

TEST_F(AnimatorTest, ANewStateStopsTheTweensOfTheOldOne) {
    hw.Step(1);
    anim->SetTrigger("Show");
    hw.Step(9);  // half of Show: scale 0.5
    anim->SetTrigger("Hide");
    hw.Step(6);  // half of Hide, which starts from where Show was
    EXPECT_TRUE(anim->IsInState("Hide"));
    // Show had reached 9/18 = 0.5, and 6 of Hide's 12 frames take that halfway to 0. Were Show's
    // tween still running, it would pull the scale up again.
    EXPECT_NEAR(Scale(), 0.25f, 0.02f);
    hw.Step(20);
    EXPECT_NEAR(Scale(), 0.0f, 1e-4f);
    // A clip cut short by a transition never reports its end, so code waiting on onClipEnd hears
    // nothing in that case.
    EXPECT_EQ(std::count(log.begin(), log.end(), "end Show"), 0);
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionTakesIt) {
    anim->AddState("Idle", {});
    anim->AddTriggerTransition("Idle", "Show", "Go");
    hw.Step(1);
    anim->SetTrigger("Go");  // "Hidden" has no transition on "Go"
    hw.Step(3);
    EXPECT_TRUE(anim->IsInState("Hidden"));
    // Only a transition that is taken clears a trigger, so this one is kept until a state that
    // listens for it is entered.
    EXPECT_TRUE(anim->GetTrigger("Go"));
    anim->Play("Idle");
    hw.Step(1);
    EXPECT_TRUE(anim->IsInState("Show"));

    anim->Play("Idle");
    anim->SetTrigger("Go");
    // Withdrawn before any step looked at it, so the animator stays in Idle.
    anim->ResetTrigger("Go");
    hw.Step(2);
    EXPECT_TRUE(anim->IsInState("Idle"));
}

TEST_F(AnimatorTest, ParametersAndExitTimesDriveTransitions) {
    // Screen flow of a launcher: Loading -> (bool GameStart) TitleToMain -> (clip end) MainLoop,
    // and a result window that picks its star state from an integer.
    anim->AddState("Loading", {});
    anim->AddState("TitleToMain", {0.25f, false, nullptr, {}});
    anim->AddState("MainLoop", {});
    anim->AddState("ThreeStars", {});
    anim->AddBoolTransition("Loading", "TitleToMain", "GameStart", true);
    anim->AddExitTransition("TitleToMain", "MainLoop");
    // Leaves MainLoop only when Star equals 3 exactly; the value 2 tried first below has no
    // effect.
    anim->AddTransition({"MainLoop", "ThreeStars", {{AnimatorConditionMode::Equals, "Star", 3}}, false, 1.0f, false});
    anim->SetDefaultState("Loading");
    hw.Step(3);
    EXPECT_TRUE(anim->IsInState("Loading"));
    anim->SetBool("GameStart", true);
    hw.Step(1);
    EXPECT_TRUE(anim->IsInState("TitleToMain"));
    // 14 frames in the clip, 0.233 s of its 0.25 s. Two more make 16, past the 15 it needs for the
    // exit transition.
    hw.Step(13);
    EXPECT_TRUE(anim->IsInState("TitleToMain"));
    hw.Step(2);
    EXPECT_TRUE(anim->IsInState("MainLoop"));
    anim->SetInteger("Star", 2);
    hw.Step(2);
    EXPECT_TRUE(anim->IsInState("MainLoop"));
    anim->SetInteger("Star", 3);
    hw.Step(1);
    EXPECT_EQ(anim->currentStateName(), "ThreeStars");
}

TEST_F(AnimatorTest, LoopingClipReplaysItsEventsEachCycle) {
    int ticks = 0, ends = 0;
    anim->AddState("Blink", {0.5f, true, nullptr, {{0.25f, "Tick", ""}}});
    anim->AddEventListener("Tick", [&](const std::string&) { ++ticks; });
    anim->onClipEnd.Add(&ends, [&](const std::string& s) {
        // onClipEnd reports every state's clips, so the count is limited to this one.
        if (s == "Blink") ++ends;
    });
    anim->Play("Blink");
    // 106 frames. A cycle is 30, so the fourth tick falls at 90 + 15 = 105, one frame before the
    // steps stop.
    hw.Step(30 * 3 + 16);  // three whole cycles and past the tick of the fourth
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(ends, 3);
}

TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileTheGameIsPaused) {
    hw.Step(1);
    Time::SetTimeScale(0.0f);
    anim->SetTrigger("Show");
    // Triggers are handled even at time scale 0, so the state changes, but its clip gets no time
    // and the scale stays at exactly 0.
    hw.Step(30);
    EXPECT_TRUE(anim->IsInState("Show"));
    EXPECT_EQ(Scale(), 0.0f) << "a scaled clip waits for the game";
    anim->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    // Going through Hide for one frame makes the next trigger enter Show afresh, now on unscaled
    // time; 20 frames cover its 18.
    anim->SetTrigger("Hide");
    hw.Step(1);
    anim->SetTrigger("Show");
    hw.Step(20);
    EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
    EXPECT_NE(std::find(log.begin(), log.end(), "end Show"), log.end());
    // The scale is set through a static call, so it is put back instead of being left at 0.
    Time::SetTimeScale(1.0f);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsStateAndClip) {
    hw.Step(1);
    anim->SetTrigger("Show");
    hw.Step(9);
    const float mid = Scale();
    anim->SetEnabled(false);
    anim->SetTrigger("Hide");
    hw.Step(30);
    EXPECT_TRUE(anim->IsInState("Show"));
    // Compared exactly, because a disabled animator must not advance the tween by even one frame.
    EXPECT_EQ(Scale(), mid);
    anim->SetEnabled(true);
    // The trigger set while the animator was disabled was kept, and the first enabled step acts on
    // it.
    hw.Step(1);
    EXPECT_TRUE(anim->IsInState("Hide"));
}
