// Every way of shooting ends in the cue's one strike: the power slider let go with the mouse, the
// computer's release and the shot simulator give the cue ball the same impulse for the same shot.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/ai/AIMessages.h"
#include "game/ai/ExecuteBehaviour.h"
#include "game/control/CueAndGuidelines.h"
#include "game/control/FireSlider.h"
#include "game/control/PoolCue.h"
#include "game/control/ShotParams.h"
#include "game/core/TableGeometry.h"
#include "game/rules/PoolRulesBase.h"
#include "game/sim/BattleDriver.h"
#include "game/sim/ShotSimulator.h"
#include "game/table/Pools.h"
#include "game/table/WhiteBall.h"
#include "game/ui/BaseUIController.h"
#include "tests/support/BattleWorld.h"

namespace {

using engine::Input;
using engine::Vector2;
using engine::Vector3;
using namespace game;

constexpr float R = TableGeometry::BallRadius;

// What the cue ball carries the moment it is struck, and with which shot, whatever world the
// strike happens in (the simulator builds its own).
struct StrikeProbe {
    struct Hit {
        ShotParams shot;
        Vector3 v{0.0f}, w{0.0f};
        float time = 0;
    };
    std::vector<Hit> hits;
    bool attached = false;

    // Listens in the current world (each battle has its own events).
    void Attach() {
        PoolRulesBase::onFireBall.Add(this, [this] {
            PoolCue* cue = Pools::CurrentCue();
            if (attached || !cue) return;
            attached = true;
            cue->onStrike.Add(this, [this](const ShotParams& s) {
                engine::Rigidbody* body = Pools::CurrentCueBall()->body();
                hits.push_back({s, body->velocity(), body->angularVelocity(), engine::Time::time()});
            });
        });
    }
    ~StrikeProbe() { PoolRulesBase::onFireBall.Remove(this); }
};

// The table of every path: the cue ball alone, in ball radii as the simulator takes it.
constexpr float kBallX = -12.0f, kBallZ = 3.0f, kAimX = 10.0f, kAimZ = -2.0f;

// The cue set up as a player does it: aimed, then spin and elevation chosen.
void SetUpLikeAPlayer(testsupport::BattleWorld& bw, const ShotParams& shot) {
    bw.ClearTable();
    bw.Place(0, kBallX * R, kBallZ * R);
    bw.ReadyToAim();
    PoolCue* cue = bw.pools()->Cue();
    cue->AimAtWorld(*shot.aimPoint);
    cue->Siding(shot.spin);
    cue->VerticalRotate(shot.elevation);
    bw.hw().Step(3);
}

void ExpectSameImpulse(const StrikeProbe::Hit& a, const StrikeProbe::Hit& b, const char* what) {
    SCOPED_TRACE(what);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(a.v[i], b.v[i], 1e-4f) << "velocity axis " << i;
        EXPECT_NEAR(a.w[i], b.w[i], 1e-3f) << "angular velocity axis " << i;
    }
}

TEST(ShotPaths, SliderComputerAndSimulatorGiveTheSameImpulseForTheSameShot) {
    ShotParams shot;
    shot.aimPoint = Vector3(kAimX * R, R, kAimZ * R);
    shot.spin = Vector2(0.3f, -0.4f);
    shot.elevation = 20.0f;

    // The slider, pulled down with the mouse and let go; its strength is the shot's.
    StrikeProbe slider;
    float releasedAt = 0;
    {
        testsupport::BattleWorld bw;
        slider.Attach();
        SetUpLikeAPlayer(bw, shot);
        FireSlider* knob = BaseUIController::fireSlider();
        ASSERT_NE(knob, nullptr);
        const Vector2 start = engine::RectTransformUtility::WorldToScreenPoint(
            BaseUIController::GetUICamera(), knob->sliderTrans()->transform()->position());
        Input::QueuePointerDown(start);
        bw.hw().Step();
        for (int i = 1; i <= 8; ++i) {
            Input::QueuePointerMove(start - Vector2(0, 20.0f * i));
            bw.hw().Step();
        }
        shot.strength = knob->lastValue();
        ASSERT_GT(shot.strength, 0.2f);
        CueAndGuidelines* lines = BaseUIController::cueAndLines();
        EXPECT_EQ(lines->m_CueOffset, shot.strength) << "the cue image is pulled back by the strength";
        Input::QueuePointerUp(start - Vector2(0, 160));
        bw.hw().Step();
        releasedAt = engine::Time::time();
        EXPECT_LT(lines->m_CueOffset, shot.strength);
        EXPECT_TRUE(bw.hw().RunUntil([&] { return lines->m_CueOffset == 0.0f; }, 4));
        EXPECT_TRUE(slider.hits.empty()) << "the image strikes forward before the ball is hit";
        bw.hw().RunSeconds(0.3f);
    }
    ASSERT_EQ(slider.hits.size(), 1u);
    EXPECT_NEAR(slider.hits[0].time - releasedAt, PoolCue::kStrikeDelay, 1.0f / 60.0f + 1e-4f);

    // The computer's last act: the pull-back done, it lets go.
    StrikeProbe computer;
    {
        testsupport::BattleWorld bw;
        computer.Attach();
        SetUpLikeAPlayer(bw, shot);
        DecidedMessage msg;
        msg.powerScale = shot.strength;
        ExecuteFire fire(&msg, nullptr);
        fire._Time = fire.m_Time;
        ASSERT_TRUE(fire.Preparing());
        fire.Do();
        const float at = engine::Time::time();
        EXPECT_TRUE(computer.hits.empty()) << "the stroke comes first";
        bw.hw().RunSeconds(0.3f);
        ASSERT_EQ(computer.hits.size(), 1u);
        EXPECT_NEAR(computer.hits[0].time - at, PoolCue::kStrikeDelay, 1.0f / 60.0f + 1e-4f);
    }

    // `pool sim` with the same table and shot.
    StrikeProbe sim;
    {
        testsupport::TempDataDir data;
        ShotSetup setup;
        setup.balls = {{0, kBallX, kBallZ}};
        setup.aimX = kAimX;
        setup.aimZ = kAimZ;
        setup.power = shot.strength;
        setup.spinX = shot.spin.x;
        setup.spinY = shot.spin.y;
        setup.elevation = shot.elevation;
        setup.maxSeconds = 1;
        setup.onBuilt = [&] { sim.Attach(); };
        RunShot(setup);
    }
    ASSERT_EQ(sim.hits.size(), 1u);

    for (const StrikeProbe* p : {&slider, &computer, &sim}) {
        const ShotParams& s = p->hits[0].shot;
        EXPECT_EQ(s.strength, shot.strength);
        EXPECT_EQ(s.spin, shot.spin);
        EXPECT_EQ(s.elevation, shot.elevation);
    }
    const StrikeProbe::Hit& ref = sim.hits[0];
    EXPECT_GT(glm::length(ref.v), 3.0f);
    EXPECT_LT(ref.v.y, 0.0f) << "an elevated cue strikes down into the cloth";
    EXPECT_GT(glm::length(ref.w), 10.0f) << "an off-centre tip spins the ball";
    ExpectSameImpulse(slider.hits[0], ref, "slider against simulator");
    ExpectSameImpulse(computer.hits[0], ref, "computer against simulator");
}

// The impulse comes 0.06 s after the slider is let go, at any frame rate; the cue image's stroke
// has run its 0.05 s by then. Measured between the frame of the release and the frame of the shot.
TEST(ShotPaths, TheStrikeComesSixHundredthsOfASecondAfterTheRelease) {
    for (float dt : {1.0f / 60.0f, 1.0f / 240.0f}) {
        SCOPED_TRACE(dt);
        testsupport::TempDataDir data;
        BattleDriver::Options o;
        o.dt = dt;
        BattleDriver driver(o);
        testsupport::HeadlessWorld hw(driver.world(), dt);
        driver.HideObjectBalls();
        driver.Place(0, kBallX * R, kBallZ * R);
        driver.ReadyToAim();
        float firedAt = -1, strokeLeft = -1;
        CueAndGuidelines* lines = BaseUIController::cueAndLines();
        PoolRulesBase::onFireBall.Add(&firedAt, [&] {
            firedAt = engine::Time::time();
            strokeLeft = lines->m_CueOffset;
        });
        FireSlider* knob = BaseUIController::fireSlider();
        const Vector2 start = engine::RectTransformUtility::WorldToScreenPoint(
            BaseUIController::GetUICamera(), knob->sliderTrans()->transform()->position());
        Input::QueuePointerDown(start);
        hw.Step();
        for (int i = 1; i <= 8; ++i) {
            Input::QueuePointerMove(start - Vector2(0, 25.0f * i));
            hw.Step();
        }
        Input::QueuePointerUp(start - Vector2(0, 200));
        hw.Step();
        const float releasedAt = engine::Time::time();
        ASSERT_TRUE(hw.RunUntil([&] { return firedAt >= 0; }, static_cast<int>(1.0f / dt)));
        PoolRulesBase::onFireBall.Remove(&firedAt);
        EXPECT_NEAR(firedAt - releasedAt, PoolCue::kStrikeDelay, dt + 1e-4f);
        EXPECT_EQ(strokeLeft, 0.0f) << "the tip has reached the ball";
    }
}

// A second release while the stroke runs is no second shot.
TEST(ShotPaths, OneReleaseOneShot) {
    StrikeProbe probe;
    testsupport::BattleWorld bw;
    probe.Attach();
    ShotParams shot;
    shot.aimPoint = Vector3(kAimX * R, R, kAimZ * R);
    shot.strength = 0.3f;
    SetUpLikeAPlayer(bw, shot);
    PoolCue* cue = bw.pools()->Cue();
    cue->Release(shot);
    bw.hw().Step();
    EXPECT_TRUE(cue->releasing());
    cue->Release(shot);
    bw.hw().RunSeconds(0.5f);
    EXPECT_EQ(probe.hits.size(), 1u);
    EXPECT_FALSE(cue->releasing());
}

}  // namespace
