#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Input.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"
#include "game/core/ConstantData.h"
#include "game/rules/BasePlayer.h"
#include "game/rules/PoolRulesStandard.h"
#include "game/scenes/GameScenes.h"
#include "game/table/GameManager.h"
#include "game/ui/CountdownOutline.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::Vector3;
using namespace game;

class RecordingPlayer : public IAudioPlayer {
public:
    explicit RecordingPlayer(std::vector<std::string>& log) : m_log(log) {}
    engine::Routine Load(std::string) override { co_return; }
    bool Unload(const std::string&) override { return true; }
    void Resume(const std::string&) override {}
    void Pause(const std::string&) override {}
    void PauseAll() override {}
    void RemuseAll() override {}
    void Play(const std::string& f, float) override { m_log.push_back(f); }
    void PlayLoop(const std::string& f) override { m_log.push_back("loop " + f); }
    void Stop(const std::string& f) override { m_log.push_back("stop " + f); }
    void ReleasePool() override {}

private:
    std::vector<std::string>& m_log;
};

// An eight-ball table headless, with a ring on each player's panel.
class CountdownRing : public ::testing::Test {
protected:
    testsupport::TempDataDir data;
    testsupport::HeadlessWorld hw;
    std::vector<std::string> sounds;
    PoolRulesStandard* rules = nullptr;
    CountdownOutline* rings[2] = {};

    void SetUp() override {
        SetSceneVisuals(false);
        RegisterScenes();
        GameManager::GType = GameType::Standard;
        hw.LoadScene(kBattleScene);
        hw.Step();
        AudioManager::CreateInstance()->SetPlayer(std::make_unique<RecordingPlayer>(sounds));
        rules = dynamic_cast<PoolRulesStandard*>(GameManager::Rules());
        ASSERT_NE(rules, nullptr);
        const auto players = rules->Players();
        ASSERT_EQ(players.size(), 2u);
        for (int i = 0; i < 2; ++i) rings[i] = MakeCountdownRing(players[i]->transform());
        hw.Step();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        GameManager::GType = GameType::Free;
    }
    long Count(const std::string& s) const { return std::count(sounds.begin(), sounds.end(), s); }
};

TEST_F(CountdownRing, FindsItsPlayerAndStartsUnlit) {
    const auto players = rules->Players();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(rings[i]->player.Get(), players[i]);
        EXPECT_FALSE(rings[i]->enabled());
        EXPECT_EQ(rings[i]->m_Image->color.a, 0.0f);
        ASSERT_TRUE(rings[i]->m_PointerImage1);
        EXPECT_EQ(rings[i]->m_PointerImage1->color.a, 0.0f);
    }
}

// The fill follows f, pointer 1 runs clockwise from the top with the end of the fill, and the last
// quarter blinks with one "Clock" loop that stops when the clock runs out.
TEST_F(CountdownRing, ValueMovesFillAndPointerAndWarnsInTheLastQuarter) {
    CountdownOutline* ring = rings[0];
    // Driven by hand here: the player's running clock would set it back every frame.
    rules->Players()[0]->onCountdown.Remove(ring, &CountdownOutline::OnCountdown);
    ring->SetEnabled(true);
    ring->SetValue(1.0f);
    const float r = ring->m_SourceVector.y;
    EXPECT_NEAR(ring->m_SourceVector.x, 0.0f, 1e-4f);
    ASSERT_GT(r, 0.0f);
    struct Case {
        float f;
        Vector3 pointer;
        bool blinking;
    };
    const Case cases[] = {
        {1.0f, {0, r, 0}, false},
        {0.75f, {-r, 0, 0}, false},  // clockwise from the top, three quarters round: on the left
        {0.5f, {0, -r, 0}, false},
        {0.25f, {r, 0, 0}, false},
        {0.2f, {r * 0.951f, r * 0.309f, 0}, true},
        {0.1f, {r * 0.588f, r * 0.809f, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f);
        ring->SetValue(c.f);
        EXPECT_FLOAT_EQ(ring->GetValue(), c.f);
        const Vector3 p = ring->m_PointerImage1->transform()->localPosition();
        EXPECT_NEAR(p.x, c.pointer.x, 0.01f * r);
        EXPECT_NEAR(p.y, c.pointer.y, 0.01f * r);
        EXPECT_EQ(ring->blinking(), c.blinking);
        EXPECT_TRUE(ring->enabled());
    }
    EXPECT_EQ(Count("loop Clock"), 1);
    EXPECT_EQ(Count("stop Clock"), 0);

    // While blinking the colour swings between white and the warning colour.
    float minG = 1, maxG = 0;
    for (int i = 0; i < 45; ++i) {
        hw.Step();
        minG = std::min(minG, ring->m_Image->color.g);
        maxG = std::max(maxG, ring->m_Image->color.g);
    }
    EXPECT_NEAR(minG, ring->m_WarningColor.g, 0.1f);
    EXPECT_GT(maxG, 0.9f);

    ring->SetValue(0.0f);
    EXPECT_FALSE(ring->enabled());
    EXPECT_FALSE(ring->blinking());
    EXPECT_EQ(Count("stop Clock"), 1);
}

TEST_F(CountdownRing, ShotAndCurtainSilenceTheClock) {
    CountdownOutline* ring = rings[0];
    ring->SetEnabled(true);
    ring->SetValue(0.1f);
    ASSERT_TRUE(ring->blinking());
    PoolRulesBase::onFireBall.Invoke();
    EXPECT_FALSE(ring->blinking());
    EXPECT_EQ(Count("stop Clock"), 1);

    ring->SetValue(0.1f);
    ConstantData::onMaskRiseup.Invoke();
    EXPECT_FALSE(ring->blinking());
    EXPECT_FALSE(ring->enabled());
    EXPECT_EQ(Count("stop Clock"), 2);
}

// On a new turn the shooter's ring lights (with the ready sound) and the other fades out and stays silent.
TEST_F(CountdownRing, NewTurnLightsOnlyTheShootersRing) {
    for (int shooter : {0, 1}) {
        SCOPED_TRACE(shooter);
        rules->SetCurPlayerIndex(shooter);
        const long readyBefore = static_cast<long>(sounds.size());
        for (CountdownOutline* ring : rings) ring->OnNewTurn(2);
        hw.RunSeconds(0.6f);
        CountdownOutline* on = rings[shooter];
        CountdownOutline* off = rings[1 - shooter];
        EXPECT_TRUE(on->enabled());
        EXPECT_NEAR(on->m_Image->color.a, on->m_NormalColor.a, 1e-3f);
        EXPECT_NEAR(on->m_Image->color.r, on->m_NormalColor.r, 1e-3f);
        EXPECT_FALSE(off->enabled());
        EXPECT_EQ(off->m_Image->color.a, 0.0f);
        EXPECT_EQ(off->m_PointerImage1->color.a, 0.0f);
        EXPECT_GT(static_cast<long>(sounds.size()), readyBefore);  // the ready sound of a ring that was off
        EXPECT_EQ(Count("loop Clock"), 0);
    }
}

// The shooter's ring follows the player's running clock; the other ring stays where it was.
TEST_F(CountdownRing, LitRingFollowsItsPlayersClock) {
    ASSERT_TRUE(hw.RunUntil([&] { return rules->countdownRunning(); }, 600));
    const int shooter = rules->CurPlayerIndex();
    rings[shooter]->OnNewTurn(2);
    hw.RunSeconds(1.0f);
    BasePlayer* player = rules->Players()[shooter];
    ASSERT_LT(player->countdownValue(), 1.0f);
    EXPECT_FLOAT_EQ(rings[shooter]->GetValue(), player->countdownValue());
    EXPECT_NE(rings[1 - shooter]->GetValue(), player->countdownValue());
}

// The game is over: no clock runs, so the last shooter's ring goes out instead of standing
// part-way round.
TEST_F(CountdownRing, GameOverPutsTheLitRingOut) {
    ASSERT_TRUE(hw.RunUntil([&] { return rules->countdownRunning(); }, 600));
    const int shooter = rules->CurPlayerIndex();
    CountdownOutline* ring = rings[shooter];
    ring->OnNewTurn(2);
    hw.RunSeconds(1.0f);
    rules->OnBallFired();  // the winning shot stops the clock where it stood
    ASSERT_TRUE(ring->enabled());
    ASSERT_GT(ring->GetValue(), 0.0f);
    ASSERT_LT(ring->GetValue(), 1.0f);
    PoolRulesBase::onGameOver.Invoke(rules->CurrentPlayer());
    hw.RunSeconds(0.6f);
    for (CountdownOutline* r : rings) {
        EXPECT_FALSE(r->enabled());
        EXPECT_FALSE(r->blinking());
        EXPECT_EQ(r->m_Image->color.a, 0.0f);
        EXPECT_EQ(r->m_PointerImage1->color.a, 0.0f);
    }
}

// With the pause menu open the shot clock does not run.
TEST_F(CountdownRing, PauseStopsTheShotClock) {
    const auto running = [&] { return rules->countdownRunning(); };
    ASSERT_TRUE(hw.RunUntil(running, 600));
    hw.Step(10);
    engine::Input::QueueKeyPress(engine::KeyCode::Escape);
    hw.Step();
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    const float left = rules->timeLeft();
    hw.Step(60);
    EXPECT_EQ(rules->timeLeft(), left);
    engine::Input::QueueKeyPress(engine::KeyCode::Escape);
    hw.Step(10);
    EXPECT_NE(rules->timeLeft(), left);
}

}  // namespace
