// The tutorials of levels 1-1 and 2-1, played through pointer events on the real battle HUD: each
// step takes only the action it teaches.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/config/LevelDataIndex.h"
#include "game/control/CueAndGuidelines.h"
#include "game/control/FireSlider.h"
#include "game/control/PoolCue.h"
#include "game/control/Siding.h"
#include "game/core/MathTools.h"
#include "game/rules/PoolRulesMission.h"
#include "game/sim/BattleDriver.h"
#include "game/table/PocketTrigger.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"
#include "game/table/SupportTools.h"
#include "game/table/WhiteBall.h"
#include "game/ui/BaseUIController.h"
#include "game/ui/MasseTutorial.h"
#include "game/ui/PoolTutorial.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::Input;
using engine::Vector2;
using engine::Vector3;
using namespace game;

// A shipped level in the real battle scene, headless.
class Level {
public:
    explicit Level(const char* name) : driver(Setup(name)), hw(driver.world(), driver.dt()) {
        hw.Step(3);  // the overlay's first frame has run
        driver.cue()->onStrike.Add(this, [this](const ShotParams& s) { struck = s; });
    }
    ~Level() {
        if (PoolCue* c = driver.cue()) c->onStrike.Remove(this);
    }

    template <class T>
    T* Tutorial() {
        engine::GameObject* go = engine::GameObject::Find("BattleCanvas/Tutorial");
        return go ? go->GetComponent<T>() : nullptr;
    }
    static Vector2 ScreenOf(engine::Transform* t) {
        return engine::RectTransformUtility::ScreenRect(t->gameObject()->GetComponent<engine::RectTransform>(), BaseUIController::GetUICamera())
            .center();
    }
    static Vector2 ScreenOfWorld(const Vector3& w) {
        return engine::RectTransformUtility::WorldToScreenPoint(BaseUIController::GetUICamera(), MathTools::World2UI(w));
    }
    void Tap(Vector2 p) {
        Input::QueuePointerDown(p);
        hw.Step();
        Input::QueuePointerUp(p);
        hw.Step(2);
    }
    void Drag(Vector2 from, Vector2 to, int moves = 10) {
        Input::QueuePointerDown(from);
        hw.Step();
        for (int i = 1; i <= moves; ++i) {
            Input::QueuePointerMove(from + (to - from) * (float(i) / moves));
            hw.Step();
        }
        Input::QueuePointerUp(to);
        hw.Step(2);
    }
    // Pulls the power bar's knob (through the overlay's copy of the bar) down by `pixels`, lets go.
    void PullPower(float pixels) {
        const Vector2 knob = ScreenOf(BaseUIController::fireSlider()->sliderTrans()->transform());
        Drag(knob, knob - Vector2(0, pixels), 6);
    }
    float CueYaw() { return driver.cue()->transform()->eulerAngles().y; }

    testsupport::TempDataDir data;
    BattleDriver driver;
    testsupport::HeadlessWorld hw;
    std::optional<ShotParams> struck;

private:
    static BattleDriver::Options Setup(const char* name) {
        BattleDriver::Options o;
        o.type = GameType::Mission;
        o.seed = 3;
        auto level = LevelDataIndex::Shipped()->Item(name);
        o.beforeBuild = [level] { PoolRulesMission::PinLevel(level); };
        return o;
    }
};

PoolBall* FirstBall() { return Pools::Instance()->CustomBallsArray().front(); }

// The world direction from the cue ball that pots the first ball in the top-right pocket, turned
// by `degrees` about the vertical.
Vector3 PotDirection(float degrees) {
    const Vector3 ghost = SupportTools::GetHitPoint(FirstBall(), PocketTrigger::GetPocketWithIndexes(PocketIndexes::TopRight));
    Vector3 d = ghost - Pools::Instance()->CueBall()->GetPosition();
    d.y = 0;
    const float a = glm::radians(degrees);
    return {d.x * std::cos(a) - d.z * std::sin(a), 0, d.x * std::sin(a) + d.z * std::cos(a)};
}

TEST(PoolTutorial, StepOneTakesOnlyATapOnTheBall) {
    Level l("1-1");
    PoolTutorial* t = l.Tutorial<PoolTutorial>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->step(), 1);
    EXPECT_TRUE(t->InState("Click"));
    const float yaw = l.CueYaw();
    // A drag, the power bar and a tap beside the ball are all swallowed.
    const Vector2 ball = Level::ScreenOfWorld(FirstBall()->position());
    l.Drag(ball + Vector2(0, -200), ball + Vector2(200, -200));
    l.PullPower(200);
    l.Tap(ball + Vector2(-150, -150));
    EXPECT_EQ(t->step(), 1);
    EXPECT_FLOAT_EQ(l.CueYaw(), yaw);
    EXPECT_EQ(BaseUIController::fireSlider()->lastValue(), 0.0f);
    EXPECT_FALSE(l.struck);
    // The tap on the ball aims the cue at it. The level lines that ball up with the top-right
    // pocket, so the aim of step 2 already holds too.
    l.Tap(ball);
    EXPECT_GE(t->step(), 2);
    EXPECT_EQ(l.driver.cue()->targetBall(), FirstBall());
}

TEST(PoolTutorial, StepTwoAdvancesOnlyWithinATenthOfADegreeAndThenDragsNoLongerTurnTheCue) {
    Level l("1-1");
    PoolTutorial* t = l.Tutorial<PoolTutorial>();
    ASSERT_NE(t, nullptr);
    // A tap on the ball's edge aims past the pot line.
    l.Tap(Level::ScreenOfWorld(FirstBall()->position()) + Vector2(0, 30));
    ASSERT_EQ(t->step(), 2);
    l.hw.Step();
    ASSERT_TRUE(t->InState("DragCue"));
    // A drag is passed on: the cue turns.
    const Vector2 cueBall = Level::ScreenOfWorld(l.driver.cueBall()->GetPosition());
    float yaw = l.CueYaw();
    l.Drag(cueBall + Vector2(0, 300), cueBall + Vector2(20, 300));
    EXPECT_GT(std::abs(l.CueYaw() - yaw), 0.5f);

    for (float off : {0.2f, -0.2f}) {
        l.driver.cue()->AimAlong(PotDirection(off));
        l.hw.Step(2);
        EXPECT_EQ(t->step(), 2) << off;
        EXPECT_FALSE(t->m_Aimed);
    }
    l.driver.cue()->AimAlong(PotDirection(0.05f));
    l.hw.Step(2);
    EXPECT_TRUE(t->m_Aimed);
    EXPECT_EQ(t->step(), 3);
    EXPECT_LT(MathTools::AngleBetween(BaseUIController::cueAndLines()->GetPointerDirection(), t->m_PointerDir), 0.1f);
    yaw = l.CueYaw();
    l.Drag(cueBall + Vector2(0, 300), cueBall + Vector2(60, 300));
    EXPECT_FLOAT_EQ(l.CueYaw(), yaw);
}

TEST(PoolTutorial, ThePowerStepShootsAtHalfStrengthOnlyAfterAReleaseAboveTheFloor) {
    Level l("1-1");
    PoolTutorial* t = l.Tutorial<PoolTutorial>();
    ASSERT_NE(t, nullptr);
    l.Tap(Level::ScreenOfWorld(FirstBall()->position()));
    l.driver.cue()->AimAlong(PotDirection(0.0f));
    l.hw.Step(3);
    ASSERT_EQ(t->step(), 3);
    ASSERT_TRUE(t->InState("DragPower"));
    // 5 of the bar's ~400 pixels: a strength of 0.02 or less does nothing.
    l.PullPower(5);
    EXPECT_LE(BaseUIController::fireSlider()->lastValue(), PoolTutorial::kMinRelease);
    EXPECT_EQ(t->step(), 3);
    l.hw.Step(10);
    EXPECT_FALSE(l.struck);
    // Pulled nearly all the way, the shot still goes at 0.5 and the overlay goes.
    l.PullPower(0.9f * BaseUIController::fireSlider()->maxPower());
    l.hw.Step(10);
    ASSERT_TRUE(l.struck);
    EXPECT_FLOAT_EQ(l.struck->strength, 0.5f);
    EXPECT_EQ(l.Tutorial<PoolTutorial>(), nullptr);
}

TEST(MasseTutorial, SpinDownToFullBackSpinThenSixtyFourDegreesThenAFullStrengthShot) {
    Level l("2-1");
    MasseTutorial* t = l.Tutorial<MasseTutorial>();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->m_RefBall);
    Siding* siding = BaseUIController::siding();
    // Step 1: a tap anywhere aims at the reference ball; step 2: a tap opens the spin panel.
    l.Tap({300, 300});
    EXPECT_EQ(t->step(), 2);
    Vector3 toRef = t->m_RefBall->position() - l.driver.cueBall()->GetPosition(), forward = l.driver.cue()->transform()->forward();
    toRef.y = forward.y = 0;
    EXPECT_LT(MathTools::AngleBetween(toRef, forward), 0.5f);
    l.Tap({300, 300});
    ASSERT_EQ(t->step(), 3);
    l.hw.Step();
    ASSERT_TRUE(t->InState("MasseShot"));

    // Above the centre the marker stays at the centre.
    engine::Transform* face = siding->sideBallO()->transform();
    const Vector2 centre = Level::ScreenOf(face);
    const float radius = siding->sideBallO()->rect().height * 0.5f;  // canvas units; the HUD is 1:1 at 720 high
    l.Drag(centre, centre + Vector2(0, radius), 4);
    l.hw.Step(20);
    EXPECT_EQ(siding->sidingOffset(), Vector2(0, 0));
    EXPECT_EQ(t->step(), 3);
    // Down to the face's bottom edge: full back-spin along the path to the end point, and on.
    l.Drag(centre, centre - Vector2(0, radius), 8);
    l.hw.Step(20);
    EXPECT_FLOAT_EQ(siding->sidingOffset().y, -1.0f);
    EXPECT_EQ(t->step(), 4);

    // Step 4: the elevation stops at 64 however far the drag goes.
    l.hw.Step();
    ASSERT_TRUE(t->InState("English"));
    const Vector3 cueAt = siding->m_MasseCue->transform()->position();
    auto screenAtAngle = [&](float deg) {
        const Vector3 w = cueAt + Vector3(std::cos(glm::radians(deg)), std::sin(glm::radians(deg)), 0) * 60.0f;
        return engine::RectTransformUtility::WorldToScreenPoint(BaseUIController::GetUICamera(), w);
    };
    l.Drag(screenAtAngle(10), screenAtAngle(85), 15);
    EXPECT_EQ(siding->MasseAngle(), 64);
    EXPECT_EQ(t->step(), 5);

    // Step 5: a small pull does nothing, a real one shoots at full strength.
    l.hw.Step();
    l.PullPower(5);
    l.hw.Step(10);
    EXPECT_FALSE(l.struck);
    l.PullPower(0.3f * BaseUIController::fireSlider()->maxPower());
    l.hw.Step(10);
    ASSERT_TRUE(l.struck);
    EXPECT_FLOAT_EQ(l.struck->strength, 1.0f);
    EXPECT_FLOAT_EQ(l.struck->elevation, 64.0f);
    EXPECT_EQ(l.Tutorial<MasseTutorial>(), nullptr);
}

TEST(Tutorials, OnlyTheirOwnLevelsGetThem) {
    Level other("1-2");
    EXPECT_EQ(engine::GameObject::Find("BattleCanvas/Tutorial"), nullptr);
}

}  // namespace
