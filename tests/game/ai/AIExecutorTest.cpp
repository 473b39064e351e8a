// The computer's act on the real table: its queue, its timing, its swings and its pull-back.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "game/ai/AIPlayer.h"
#include "game/control/PoolCue.h"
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
    for (const Case& c : {Case{"cue ball where it lies", false, 3, 7, 6.3f, 7.0f},
                          Case{"ball in hand", true, 3, 9, 6.8f, 7.5f},
                          Case{"ball in hand on the break: no nudging", true, 1, 8, 6.3f, 7.05f}}) {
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

TEST_F(ExecutorTable, SwingsStayWithinABallOfTheAimAndTheLastAimIsExact) {
    t->rules()->SetTurn(3);
    t->rules()->SetState(game::GlobalState::IDLE);
    const DecidedMessage m = Decision(false, {}, 1.0f);
    ai->executor()->SetDecision(m);
    const float distance = engine::Magnitude(m.hitPoint - t->pools()->CueBall()->GetPosition());
    const float wobble = std::asin(R / distance) * engine::Mathf::Rad2Deg;
    int swings = 0;
    size_t queued = ai->executor()->behaviours.size();
    for (int frame = 0; frame < 900 && !fired; ++frame) {
        t->hw.Step();
        ai->PlayerUpdate();
        const size_t now = ai->executor()->behaviours.size();
        // A behaviour finished this frame: when it was a swing, the previous swing's turn has ended.
        if (now != queued && now >= 3 && now <= 5) {
            if (now < 5) {
                EXPECT_LE(CueYawError(m.hitPoint), wobble + 0.5f) << "swing " << swings;
                ++swings;
            }
        }
        if (now == 1 && queued == 2) {
            // The final aim has had its second to settle; the pull-back has not started.
            EXPECT_LT(CueYawError(m.hitPoint), 0.05f);
        }
        queued = now;
    }
    EXPECT_EQ(swings, 2) << "the turns of the first two swings end before the next starts";
    ASSERT_TRUE(fired);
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
