// Routines: waits in scaled and real time, frame and physics waits, nesting, and who stops them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;
using testsupport::HeadlessWorld;

namespace {

// An empty component is enough here, because a routine is started through a component and belongs
// to it.
class Host : public Component {};

// The mark is written through the pointer after the wait resumes, so the counter must outlive the
// routine. A wait that never ends leaves it at zero.
Routine WaitThenMark(double seconds, bool real, int* done) {
    if (real) co_await WaitReal{seconds};
    else co_await Wait{seconds};
    *done += 1;
}

struct WaitCase {
    const char* name;
    bool real;
    float timeScale;
    int framesBeforeDone;  // -1: never within 100 frames
};

// GoogleTest finds this overload by its name and prints the case's name in failures instead of a
// dump of its bytes.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class RoutineWaits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(RoutineWaits, WakeWhenTheirClockHasRun) {
    const auto& c = GetParam();
    HeadlessWorld hw(0.1f);
    hw.LoadScene(0, [] {});
    Host* h = GameObject::Create("h")->AddComponent<Host>();
    Time::SetTimeScale(c.timeScale);
    int done = 0;
    // Each step is 0.1 s, so 0.5 s of scaled time takes five frames at scale 1 and ten at scale
    // 0.5, where a frame adds 0.05 s. At scale 0 the scaled clock stands still, while the real
    // wait still ends on the fifth frame.
    h->StartRoutine(WaitThenMark(0.5, c.real, &done));
    int frames = 0;
    // The cap of 100 frames ends the paused case, whose wait never finishes.
    while (!done && frames < 100) {
        hw.Step();
        ++frames;
    }
    // An unfinished wait is turned into -1 so that one comparison serves both outcomes.
    EXPECT_EQ(done ? frames : -1, c.framesBeforeDone);
}

INSTANTIATE_TEST_SUITE_P(Clocks, RoutineWaits,
                         ::testing::Values(WaitCase{"ScaledAtFullSpeed", false, 1.0f, 5},
                                           WaitCase{"ScaledAtHalfSpeed", false, 0.5f, 10},
                                           WaitCase{"ScaledWhilePaused", false, 0.0f, -1},
                                           WaitCase{"RealWhilePaused", true, 0.0f, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each entry is pushed after its wait resumes, so the log shows in which phase of which frame the
// routine woke.
Routine Sequence(std::vector<std::string>* log) {
    log->push_back("begin");
    co_await NextFrame{};
    log->push_back("frame " + std::to_string(Time::frameCount()));
    co_await FrameEnd{};
    log->push_back("end of frame " + std::to_string(Time::frameCount()));
    co_await NextPhysicsStep{};
    log->push_back("physics");
}

TEST(Routine, RunsToItsFirstWaitAtOnceAndThenFollowsTheFrameLoop) {
    HeadlessWorld hw(0.02f);
    hw.LoadScene(0, [] {});
    // With the physics step as long as the frame, the second frame has a step due, which the last
    // wait in Sequence needs.
    Time::SetFixedDeltaTime(0.02f);
    Host* h = GameObject::Create("h")->AddComponent<Host>();
    std::vector<std::string> log;
    h->StartRoutine(Sequence(&log));
    // Nothing has been stepped yet, so this entry can only come from StartRoutine itself.
    EXPECT_EQ(log, std::vector<std::string>{"begin"});
    hw.Step();  // frame 1: resumes after Update, then again at its end
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "frame 1", "end of frame 1"}));
    hw.Step();
    EXPECT_EQ(log.back(), "physics");
    // A routine that runs off its end must also leave the world's list, without anyone stopping
    // it.
    EXPECT_EQ(hw.world().RoutineCount(), 0u);
}

Routine Child(std::vector<std::string>* log) {
    log->push_back("child begin");
    co_await Wait{0.2};
    log->push_back("child end");
}

// The child's 0.2 s wait takes two frames of 0.1 s, and the parent goes on in the same frame in
// which the child ends. The predicate needs two checks, which the next two frames cover.
Routine Parent(std::vector<std::string>* log) {
    co_await Child(log);
    log->push_back("parent after child");
    // The counter lives in the suspended routine's own frame, so the reference captured below
    // stays valid between checks.
    int checks = 0;
    auto twice = [&checks] { return ++checks >= 2; };  // false when first asked, true next frame
    co_await Until(twice);
    log->push_back("parent done");
}

TEST(Routine, AwaitingARoutineRunsItToTheEndFirst) {
    HeadlessWorld hw(0.1f);
    hw.LoadScene(0, [] {});
    Host* h = GameObject::Create("h")->AddComponent<Host>();
    std::vector<std::string> log;
    h->StartRoutine(Parent(&log));
    EXPECT_EQ(log, std::vector<std::string>{"child begin"});
    hw.Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"child begin", "child end", "parent after child"}));
    hw.Step(2);
    EXPECT_EQ(log.back(), "parent done");
}

// The pointer is taken by value, so the routine holds its own copy while suspended, and the
// predicate's capture adds another.
Routine WaitOnShared(std::shared_ptr<int> flag, bool* done) {
    auto set = [flag] { return *flag != 0; };
    co_await Until(set);
    *done = true;
}

TEST(Routine, UntilKeepsItsCapturesAliveExactlyAsLongAsNeeded) {
    HeadlessWorld hw;
    hw.LoadScene(0, [] {});
    Host* h = GameObject::Create("h")->AddComponent<Host>();
    auto flag = std::make_shared<int>(0);
    bool done = false;
    h->StartRoutine(WaitOnShared(flag, &done));
    hw.Step(2);
    EXPECT_FALSE(done);
    EXPECT_GE(flag.use_count(), 2) << "the waiting predicate still holds its copy";
    *flag = 1;
    hw.Step();
    EXPECT_TRUE(done);
    hw.Step();
    // Only the test's own pointer is left. A leaked predicate would keep the count above 1.
    EXPECT_EQ(flag.use_count(), 1) << "released once, not twice";
}

// This never returns, so it ends only when something stops it. The count equals the number of
// frames in which it was resumed.
Routine Forever(int* ticks) {
    for (;;) {
        co_await NextFrame{};
        *ticks += 1;
    }
}

TEST(Routine, StopsWhenItsOwnerIsDeactivatedDestroyedOrAsked) {
    HeadlessWorld hw;
    hw.LoadScene(0, [] {});
    int a = 0, b = 0, c = 0;
    GameObject* ga = GameObject::Create("a");
    GameObject* gb = GameObject::Create("b");
    Host* hc = GameObject::Create("c")->AddComponent<Host>();
    ga->AddComponent<Host>()->StartRoutine(Forever(&a));
    gb->AddComponent<Host>()->StartRoutine(Forever(&b));
    RoutineId id = hc->StartRoutine(Forever(&c));
    hw.Step(2);
    EXPECT_EQ(a, 2);
    // Three ways to stop follow two ticks each. Deactivation and StopRoutine act at once, so a and
    // c stay at 2, while the destroyed object still gets one tick in the next frame, which makes b
    // 3.
    ga->SetActive(false);
    Destroy(gb);
    hc->StopRoutine(id);
    hw.Step(3);
    // Switching the object on again shows that its routine is gone and not merely paused.
    ga->SetActive(true);
    hw.Step(3);
    EXPECT_EQ(a, 2) << "deactivation stops routines for good";
    EXPECT_EQ(b, 3) << "destroy waits for the frame's end, then the routine stops";
    EXPECT_EQ(c, 2);
    EXPECT_EQ(hw.world().RoutineCount(), 0u);
}

TEST(Routine, InvokeCallsAfterTheDelay) {
    HeadlessWorld hw(0.1f);
    hw.LoadScene(0, [] {});
    Host* h = GameObject::Create("h")->AddComponent<Host>();
    int calls = 0;
    // At 0.1 s a frame, 0.2 s have passed after two steps and the call is not due; the third step
    // reaches 0.3 s.
    h->Invoke([&calls] { ++calls; }, 0.3f);
    hw.Step(2);
    EXPECT_EQ(calls, 0);
    hw.Step(1);
    EXPECT_EQ(calls, 1);
}

}  // namespace
