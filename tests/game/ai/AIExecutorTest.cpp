// The computer's act on the real table: its queue, its timing, its swings and its pull-back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ai/AIPlayer.h"
#include "game/control/CueAndGuidelines.h"
#include "game/control/PoolCue.h"
#include "game/ui/BaseUIController.h"
#include "game/table/WhiteBall.h"
#include "tests/game/rules/EightBallTable.h"

using engine::Vector3;
using game::AIPlayer;
using game::DecidedMessage;
using game::PoolRulesBase;
using testsupport::EightBallTable;

namespace {

constexpr float R = game::TableGeometry::BallRadius;
constexpr float kFrame = 1.0f / 60.0f;

struct ExecutorTable : ::testing::Test {
    void SetUp() override {
        AIPlayer::ResetSettings();
        Fresh();
    }
    // A new table: ball 1 ahead of the cue ball, the person to play, so the rules leave the
    // computer alone and the test drives its act.
    void Fresh() {
        t.reset();
        t = std::make_unique<EightBallTable>(game::GameType::AI, 11);
        // The rules' events belong to the table's world: every new table is listened to afresh.
        PoolRulesBase::onFireBall.Add(this, [this] {
            fired = true;
            if (game::PoolCue* cue = game::Pools::CurrentCue()) powerAtShot = cue->m_powerScalar;
        });
        ai = nullptr;
        for (game::BasePlayer* p : t->rules()->Players())
            if (auto* a = dynamic_cast<AIPlayer*>(p)) ai = a;
        ASSERT_NE(ai, nullptr);
        for (int i = 0; i < 2; ++i)
            if (t->rules()->Players()[static_cast<size_t>(i)] != ai) t->rules()->SetCurPlayerIndex(i);
        t->Layout({{1, 2.0f, 0.5f}});
        fired = false;
    }
    void TearDown() override {
        PoolRulesBase::onFireBall.Remove(this);
        AIPlayer::ResetSettings();
    }
    // A decision aimed at ball 1 from the cue ball where it lies (or from `spot` with ball in hand).
    DecidedMessage Decision(bool drag, const Vector3& spot, float power) {
        DecidedMessage m;
        m.drag = drag;
        m.cueballPosition = drag ? spot : t->pools()->CueBall()->GetPosition();
        m.targetBall = t->pools()->Ball(1);
        m.hitPoint = t->pools()->Ball(1)->position() + Vector3(-2 * R, 0, 0);
        m.powerScale = power;
        return m;
    }
    // Acts the decision out frame by frame (as the rules would call the player); seconds to the shot.
    float ActUntilShot(const DecidedMessage& m, float limit = 12.0f) {
        ai->executor()->SetDecision(m);
        float elapsed = 0;
        while (!fired && elapsed < limit) {
            t->hw.Step();
            ai->PlayerUpdate();
            elapsed += kFrame;
        }
        return fired ? elapsed : -1.0f;
    }
    float CueYawError(const Vector3& point) const {
        const game::PoolCue* cue = game::Pools::CurrentCue();
        const Vector3 f = cue->transform()->forward();
        const Vector3 d = point - t->pools()->CueBall()->GetPosition();
        return std::fabs(engine::SignedAngle(Vector3(f.x, 0, f.z), Vector3(d.x, 0, d.z), engine::Vec3::up));
    }

    std::unique_ptr<EightBallTable> t;
    AIPlayer* ai = nullptr;
    bool fired = false;
    float powerAtShot = -1;
};

TEST_F(ExecutorTable, TheActIsQueuedInOrderAndTakesItsTime) {
    struct Case {
        const char* name;
        bool drag;
        int turn;
        size_t queued;
        float minSeconds, maxSeconds;
    };
    const Vector3 spot(-2.5f, R, -0.5f);
    // Think 1.1-1.5 s, three swings of a second each and the last one's turn, 2 s, the 0.2 s
    // pull-back and the 0.06 s stroke; with ball in hand first 0.5 s, a 2 s carry and a 1 s one.
    for (const Case& c : {Case{"cue ball where it lies", false, 3, 7, 7.3f, 8.0f},
                          Case{"ball in hand", true, 3, 10, 10.8f, 11.5f},
                          Case{"ball in hand on the break: no nudging", true, 1, 9, 8.3f, 9.0f}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        t->rules()->SetTurn(c.turn);
        t->rules()->SetState(c.drag ? game::GlobalState::DRAG_WHITEBALL : game::GlobalState::IDLE);
        const DecidedMessage m = Decision(c.drag, spot, 0.5f);
        ai->executor()->SetDecision(m);
        EXPECT_EQ(ai->executor()->behaviours.size(), c.queued);
        fired = false;
        const float seconds = ActUntilShot(m);
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
        if (c.drag) {
            const Vector3 at = t->pools()->CueBall()->GetPosition();
            EXPECT_NEAR(at.x, spot.x, 0.01f) << "the act ends with the cue ball on its decided spot";
            EXPECT_NEAR(at.z, spot.z, 0.01f);
        }
    }
}

// Ball in hand, as a person would do it: the ball carried near its spot and then onto it, each
// carry run to its end; let go; the cue up and seen through three whole swings, each ending within
// a target ball of the aim; the final aim exact; the pull-back; the strike.
TEST_F(ExecutorTable, TheComputersActIsSeenWhole) {
    t->rules()->SetTurn(3);
    t->rules()->SetState(game::GlobalState::DRAG_WHITEBALL);
    const Vector3 spot(-2.5f, R, -0.5f);
    const DecidedMessage m = Decision(true, spot, 1.0f);
    ai->executor()->SetDecision(m);
    game::WhiteBall* ball = t->pools()->CueBall();
    const game::PoolCue* cue = game::Pools::CurrentCue();
    const Vector3 start = ball->GetPosition();
    const float wobble = std::asin(R / engine::Magnitude(m.hitPoint - spot)) * engine::Mathf::Rad2Deg;

    // What each step found when it began: the time, the cue ball, the cue's aim.
    struct Moment {
        float time;
        Vector3 ball;
        float yaw;
        float aimError;
        game::GlobalState state;
    };
    std::vector<Moment> began;
    float yawBefore = 0, maxPull = 0;
    bool cueShownThroughTheSwings = true, settledAtEverySwingEnd = true;
    size_t queued = ai->executor()->behaviours.size();
    ASSERT_EQ(queued, 10u);
    float time = 0;
    while (!fired && time < 15.0f) {
        const float yawNow = engine::EulerFromQuat(cue->transform()->rotation()).y;
        t->hw.Step();
        ai->PlayerUpdate();
        time += kFrame;
        if (game::CueAndGuidelines* lines = game::BaseUIController::cueAndLines()) maxPull = std::max(maxPull, lines->m_CueOffset);
        const size_t now = ai->executor()->behaviours.size();
        if (began.size() >= 3 && now >= 1) cueShownThroughTheSwings &= cue->gameObject()->activeInHierarchy();
        if (now == queued) continue;
        queued = now;
        // The step that finished may have started a motion this frame; what it found is the
        // frame before's.
        const float yaw = engine::EulerFromQuat(cue->transform()->rotation()).y;
        began.push_back({time, ball->GetPosition(), yaw, CueYawError(m.hitPoint), t->rules()->State()});
        if (now >= 3 && now <= 5) settledAtEverySwingEnd &= std::fabs(yaw - yawBefore) < 1e-3f || std::fabs(yaw - yawNow) < 1e-3f;
        yawBefore = yawNow;
    }
    ASSERT_TRUE(fired);
    ASSERT_EQ(began.size(), 10u);
    // 0 drag think, 1 drag, 2 drop, 3 think, 4-6 swings, 7 final aim, 8 think, 9 fire.
    EXPECT_GE(began[1].time - began[0].time, 2.0f - 1e-3f) << "the first carry runs its two seconds";
    const Vector3 nudged = began[1].ball - spot;
    EXPECT_GT(engine::Magnitude(began[1].ball - start), 0.5f) << "the ball was carried";
    EXPECT_GE(nudged.x, -1e-3f);
    EXPECT_LE(nudged.x, 0.5f + 1e-3f);
    EXPECT_GE(nudged.z, -1e-3f);
    EXPECT_LE(nudged.z, 0.5f + 1e-3f);
    EXPECT_GE(began[2].time - began[1].time, 1.0f - 1e-3f) << "the second carry runs its second";
    EXPECT_NEAR(began[2].ball.x, spot.x, 1e-3f);
    EXPECT_NEAR(began[2].ball.z, spot.z, 1e-3f);
    EXPECT_EQ(began[1].state, game::GlobalState::DRAG_WHITEBALL);
    EXPECT_EQ(began[2].state, game::GlobalState::IDLE) << "the ball was let go";
    EXPECT_TRUE(cueShownThroughTheSwings);
    for (int i = 5; i <= 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(began[i].time - began[i - 1].time, 1.0f - 1e-3f) << "each swing runs its second";
        EXPECT_LE(began[i].aimError, wobble + 0.5f) << "and ends within a ball of the aim";
        EXPECT_GT(std::fabs(began[i].yaw - began[i - 1].yaw), 1e-3f) << "the swing turned the cue";
    }
    EXPECT_TRUE(settledAtEverySwingEnd) << "no swing is cut off by the next";
    EXPECT_LT(began[8].aimError, 0.05f) << "the final aim has had its second to settle";
    EXPECT_GT(maxPull, 0.85f) << "the cue image was drawn back";
    EXPECT_GT(powerAtShot, 0.85f) << "full strength is pulled back over 0.2 s, the last frame's step short";
    EXPECT_LE(powerAtShot, 1.0f);
}

TEST_F(ExecutorTable, NothingIsStruckOnceTheGameIsOver) {
    t->rules()->SetTurn(3);
    t->rules()->SetState(game::GlobalState::IDLE);
    ai->executor()->SetDecision(Decision(false, {}, 0.5f));
    t->rules()->SetState(game::GlobalState::GAMEOVER);
    for (int frame = 0; frame < 600; ++frame) {
        t->hw.Step();
        ai->PlayerUpdate();
    }
    EXPECT_FALSE(fired);
    EXPECT_TRUE(ai->executor()->behaviours.empty());
}

TEST_F(ExecutorTable, DifficultyAloneChangesNothing) {
    t->rules()->SetTurn(3);
    auto decide = [&](game::AIDifficulty d) {
        AIPlayer::difficulty = d;
        engine::Random::InitState(42);
        t->rules()->SetState(game::GlobalState::IDLE);
        return ai->decider()->Decide(ai->collector()->Collect());
    };
    const DecidedMessage a = decide(game::AIDifficulty::VeryLow), b = decide(game::AIDifficulty::Medium);
    EXPECT_EQ(a.hitPoint, b.hitPoint);
    EXPECT_EQ(a.powerScale, b.powerScale);
    EXPECT_EQ(a.targetBall, b.targetBall);
}

}  // namespace
