// Hook order of components: creation, enable, first activation, frame hooks, destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;
using testsupport::HeadlessWorld;

namespace {

// Shared by every Recorder in the file and kept between tests, so a test that reads it clears it
// first, and again after its set-up when only the later hooks matter.
std::vector<std::string> g_log;

// Writes each hook it receives to g_log as "id.Hook", so hooks of several components stay in one
// sequence. FixedUpdate is only counted: how often it runs depends on the frame and step lengths,
// and logging it would upset the expected lists.
class Recorder : public Component {
public:
    explicit Recorder(std::string id = "r") : m_id(std::move(id)) {}
    void Awake() override { g_log.push_back(m_id + ".Awake"); }
    void OnEnable() override { g_log.push_back(m_id + ".OnEnable"); }
    void Start() override { g_log.push_back(m_id + ".Start"); }
    void Update() override {
        g_log.push_back(m_id + ".Update");
        // Runs after the entry is logged, so whatever the callback sets off in other components
        // appears later in g_log than this Update.
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { g_log.push_back(m_id + ".LateUpdate"); }
    void FixedUpdate() override { ++fixedSteps; }
    void OnDisable() override { g_log.push_back(m_id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(m_id + ".OnDestroy"); }
    std::function<void()> onUpdate;
    int fixedSteps = 0;

private:
    std::string m_id;
};

// Picks one component's hooks out of the shared log, in order and without the prefix: for "x",
// "x.Awake" gives "Awake". The dot is part of the match, so an id that merely begins with the same
// letters is left out.
std::vector<std::string> Only(const std::string& id) {
    std::vector<std::string> out;
    for (auto& s : g_log)
        if (s.rfind(id + ".", 0) == 0) out.push_back(s.substr(id.size() + 1));
    return out;
}

// One way for a component "x" to come into being. Every scenario goes through the same frames
// afterwards, so scenarios that differ only in set-up can share one expected list.
struct OrderCase {
    const char* name;
    // Sets up the scenario in a world that has already stepped one frame; returns the object.
    std::function<GameObject*(HeadlessWorld&)> arrange;
    std::vector<std::string> expected;  // hooks of component "x" over: arrange, a frame, destroy, a frame
};

// Found by GoogleTest through argument-dependent lookup, so a failing case is shown by its name
// rather than as raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class HookOrder : public ::testing::TestWithParam<OrderCase> {};

// The step after arrange gives x its first frame, or its second if arrange already stepped with x
// active. Destroy is then called between frames, so the last step still runs Update and LateUpdate
// before OnDisable and OnDestroy. The log is read only after that step.
TEST_P(HookOrder, RunsHooksInOrder) {
    g_log.clear();
    HeadlessWorld hw;
    hw.LoadScene(0, [] {});
    hw.Step();
    GameObject* go = GetParam().arrange(hw);
    hw.Step();
    Destroy(go);
    hw.Step();
    EXPECT_EQ(Only("x"), GetParam().expected);
}

// Destroy asked for between frames takes effect at the end of the next frame, after its hooks.
const std::vector<std::string> kFull = {"Awake",  "OnEnable",   "Start",     "Update",   "LateUpdate",
                                        "Update", "LateUpdate", "OnDisable", "OnDestroy"};

INSTANTIATE_TEST_SUITE_P(
    Scenarios, HookOrder,
    ::testing::Values(
        OrderCase{"CreatedBeforeFirstFrame",
                  [](HeadlessWorld&) {
                      auto* go = GameObject::Create("a");
                      go->AddComponent<Recorder>("x");
                      return go;
                  },
                  kFull},
        OrderCase{"CreatedDuringAFrame",
                  [](HeadlessWorld& hw) {
                      // Another component adds "x" from inside its Update.
                      auto* host = GameObject::Create("host");
                      auto* spawner = host->AddComponent<Recorder>("spawner");
                      GameObject* made = GameObject::Create("made");
                      // The Recorder is added while the Update pass is running, so x gets Awake
                      // and OnEnable at once, then Start and LateUpdate, but no Update in that
                      // frame. This is why its expected list has LateUpdate directly after Start.
                      spawner->onUpdate = [made, spawner] {
                          if (!made->GetComponent<Recorder>()) made->AddComponent<Recorder>("x");
                          spawner->onUpdate = nullptr;
                      };
                      hw.Step();  // spawner starts, adds x; x gets Start before its first late hook
                      return made;
                  },
                  {"Awake", "OnEnable", "Start", "LateUpdate", "Update", "LateUpdate", "Update", "LateUpdate", "OnDisable",
                   "OnDestroy"}},
        OrderCase{"InactiveActivatedLater",
                  [](HeadlessWorld& hw) {
                      // The component is added while the object is inactive, which holds back even
                      // Awake. SetActive(true) then starts the sequence from the beginning, so the
                      // result is the same full list as for a fresh object.
                      auto* go = GameObject::Create("a");
                      go->SetActive(false);
                      go->AddComponent<Recorder>("x");
                      hw.Step(3);
                      EXPECT_TRUE(Only("x").empty()) << "an inactive object gets no hooks, not even Awake";
                      go->SetActive(true);
                      return go;
                  },
                  kFull},
        OrderCase{"ChildOfInactiveParent",
                  [](HeadlessWorld& hw) {
                      // The child is itself active but has an inactive parent, and that is enough
                      // to hold back its hooks. The parent is returned, so the later Destroy also
                      // shows that the child's component gets its closing hooks.
                      auto* parent = GameObject::Create("p");
                      parent->SetActive(false);
                      auto* child = GameObject::Create("c", parent->transform());
                      child->AddComponent<Recorder>("x");
                      hw.Step();
                      parent->SetActive(true);
                      return parent;
                  },
                  kFull}),
    [](const auto& info) { return std::string(info.param.name); });

// After re-enabling, the list has OnEnable but neither Awake nor Start: those ran in the first
// frame and are not repeated. Clearing the log after SetEnabled(false) drops the OnDisable, so the
// empty check covers just the three disabled frames.
TEST(ComponentLifecycle, DisabledComponentGetsNoFrameHooksAndEnableRestoresThem) {
    g_log.clear();
    HeadlessWorld hw;
    hw.LoadScene(0, [] {});
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>("x");
    hw.Step();
    r->SetEnabled(false);
    g_log.clear();
    hw.Step(3);
    EXPECT_TRUE(Only("x").empty());
    r->SetEnabled(true);
    hw.Step();
    EXPECT_EQ(Only("x"), (std::vector<std::string>{"OnEnable", "Update", "LateUpdate"}));
}

// The repeated SetActive(false) changes nothing, so a single OnDisable is expected. Both switches
// happen between frames, and the next frame then runs as usual without a second Start.
TEST(ComponentLifecycle, DeactivatingAnObjectDisablesItsComponentsOnce) {
    g_log.clear();
    HeadlessWorld hw;
    hw.LoadScene(0, [] {});
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>("x");
    hw.Step();
    g_log.clear();
    go->SetActive(false);
    go->SetActive(false);
    go->SetActive(true);
    hw.Step();
    EXPECT_EQ(Only("x"), (std::vector<std::string>{"OnDisable", "OnEnable", "Update", "LateUpdate"}));
}

// Each frame lasts 0.1 s. A step of 0.02 s fits five times; a step of 0.05 s fits twice, which
// makes 7. At time scale 0 no scaled time passes, so ten more frames add no steps.
TEST(ComponentLifecycle, FixedStepsFollowScaledTimeAndTheStepSetting) {
    HeadlessWorld hw(0.1f);
    hw.LoadScene(0, [] {});
    Time::SetFixedDeltaTime(0.02f);
    auto* r = GameObject::Create("a")->AddComponent<Recorder>("x");
    hw.Step();
    EXPECT_EQ(r->fixedSteps, 5);
    Time::SetFixedDeltaTime(0.05f);  // a new step takes effect at the next step
    hw.Step();
    EXPECT_EQ(r->fixedSteps, 7);
    Time::SetTimeScale(0.0f);
    hw.Step(10);
    EXPECT_EQ(r->fixedSteps, 7);
}

// A change made by one component's hook to another, mid-pass: the walk is in creation order, so a
// later component sees the change in this pass and an earlier one at its next hook.
struct MidPassCase {
    const char* name;
    bool actorFirst;        // the acting component was made before "b"
    bool prepareUnstarted;  // `prepare` runs before b's first frame (else after it)
    // Puts b into its starting state, for example disabled; null when the case needs no
    // preparation.
    std::function<void(Recorder*)> prepare;
    // The change itself, made from inside the actor's Update and aimed at b.
    std::function<void(Recorder*)> act;
    std::vector<std::string> expected;  // b's hooks in the frame where the actor acts
};

void PrintTo(const MidPassCase& c, std::ostream* os) { *os << c.name; }

class MidPassChange : public ::testing::TestWithParam<MidPassCase> {};

// Creation order is the variable under test, so the actor is made either before or after b. One
// frame runs to get both started, and the log is cleared after any preparation so that it holds
// just the frame in which the actor acts.
TEST_P(MidPassChange, ReachesTheRestOfThePassInCreationOrder) {
    const MidPassCase& tc = GetParam();
    g_log.clear();
    HeadlessWorld hw;
    hw.LoadScene(0, [] {});
    Recorder* actor = nullptr;
    Recorder* b = nullptr;
    if (tc.actorFirst) actor = GameObject::Create("a")->AddComponent<Recorder>("actor");
    b = GameObject::Create("b")->AddComponent<Recorder>("b");
    if (!tc.actorFirst) actor = GameObject::Create("a")->AddComponent<Recorder>("actor");
    if (tc.prepareUnstarted && tc.prepare) tc.prepare(b);
    hw.Step();
    if (!tc.prepareUnstarted && tc.prepare) tc.prepare(b);
    g_log.clear();
    actor->onUpdate = [&] {
        tc.act(b);
        actor->onUpdate = nullptr;
    };
    hw.Step();
    EXPECT_EQ(Only("b"), tc.expected);
}

// EnableLater and EnableEarlier differ only in creation order. With the actor first, b's turn is
// still to come and it gets Update; with b first, its turn has passed and it gets only LateUpdate.
// EnableNeverStarted has no Update even with the actor first, because b must have its Start before
// that. DestroyLater loses b's Update at once, while DestroyEarlier keeps the one already run;
// neither gets LateUpdate.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, MidPassChange,
    ::testing::Values(
        MidPassCase{"EnableLater", true, false, [](Recorder* b) { b->SetEnabled(false); },
                    [](Recorder* b) { b->SetEnabled(true); }, {"OnEnable", "Update", "LateUpdate"}},
        MidPassCase{"EnableEarlier", false, false, [](Recorder* b) { b->SetEnabled(false); },
                    [](Recorder* b) { b->SetEnabled(true); }, {"OnEnable", "LateUpdate"}},
        MidPassCase{"EnableNeverStarted", true, true, [](Recorder* b) { b->SetEnabled(false); },
                    [](Recorder* b) { b->SetEnabled(true); }, {"OnEnable", "Start", "LateUpdate"}},
        MidPassCase{"ActivateLater", true, false, [](Recorder* b) { b->gameObject()->SetActive(false); },
                    [](Recorder* b) { b->gameObject()->SetActive(true); }, {"OnEnable", "Update", "LateUpdate"}},
        MidPassCase{"DisableLater", true, false, nullptr, [](Recorder* b) { b->SetEnabled(false); }, {"OnDisable"}},
        MidPassCase{"DeactivateLater", true, false, nullptr, [](Recorder* b) { b->gameObject()->SetActive(false); },
                    {"OnDisable"}},
        MidPassCase{"DestroyLater", true, false, nullptr, [](Recorder* b) { Destroy(b); }, {"OnDisable", "OnDestroy"}},
        MidPassCase{"DestroyEarlier", false, false, nullptr, [](Recorder* b) { Destroy(b); },
                    {"Update", "OnDisable", "OnDestroy"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The frame and step hooks reach a class through whichever class overrides them: its own, a
// base between it and Component, or an override it keeps private.
class UpdatingBase : public Component {
public:
    void Update() override { ++updates; }
    // The counters sit together in the base and are public, so the test can read them even for the
    // hook that the derived class overrides privately.
    int updates = 0;
    int lates = 0;
    int steps = 0;
};

class InheritsItsUpdate : public UpdatingBase {
public:
    void LateUpdate() override { ++lates; }

private:
    // Access is checked against the type a call is made through, not the overriding class, so a
    // private override is still reached by virtual dispatch.
    void FixedUpdate() override { ++steps; }
};

// Two frames of 0.1 s with steps of 0.02 s give 2 * 5 = 10 fixed steps, against two calls each of
// Update and LateUpdate.
TEST(ComponentLifecycle, HooksReachAClassThroughItsBasesAndPrivateOverrides) {
    HeadlessWorld hw(0.1f);
    hw.LoadScene(0, [] {});
    Time::SetFixedDeltaTime(0.02f);
    auto* c = GameObject::Create("a")->AddComponent<InheritsItsUpdate>();
    hw.Step(2);
    EXPECT_EQ(c->updates, 2);
    EXPECT_EQ(c->lates, 2);
    EXPECT_EQ(c->steps, 10);
}

}  // namespace
