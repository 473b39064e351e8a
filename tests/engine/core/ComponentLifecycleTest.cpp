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

std::vector<std::string> g_log;

class Recorder : public Component {
public:
    explicit Recorder(std::string id = "r") : m_id(std::move(id)) {}
    void Awake() override { g_log.push_back(m_id + ".Awake"); }
    void OnEnable() override { g_log.push_back(m_id + ".OnEnable"); }
    void Start() override { g_log.push_back(m_id + ".Start"); }
    void Update() override {
        g_log.push_back(m_id + ".Update");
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

std::vector<std::string> Only(const std::string& id) {
    std::vector<std::string> out;
    for (auto& s : g_log)
        if (s.rfind(id + ".", 0) == 0) out.push_back(s.substr(id.size() + 1));
    return out;
}

struct OrderCase {
    const char* name;
    // Sets up the scenario in a world that has already stepped one frame; returns the object.
    std::function<GameObject*(HeadlessWorld&)> arrange;
    std::vector<std::string> expected;  // hooks of component "x" over: arrange, a frame, destroy, a frame
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class HookOrder : public ::testing::TestWithParam<OrderCase> {};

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

}  // namespace
