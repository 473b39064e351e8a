// Quick fire in the real battle scene, headless: the clock, the points and seconds of a pot, the
// multiplier's steps with the icon row, the cue-ball penalty, the re-rack and the best record
// kept even when the game is continued after a video.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/core/ConstantData.h"
#include "game/control/PoolCue.h"
#include "game/rules/BattleHooks.h"
#include "game/rules/PoolRulesQuickFire.h"
#include "game/rules/QuickFirePlayer.h"
#include "game/rules/TableReport.h"
#include "game/sim/BattleDriver.h"
#include "game/storage/QuickFirePlayerData.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"
#include "game/table/WhiteBall.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using game::GlobalState;
using game::TableReport;

struct QuickFire {
    testsupport::TempDataDir data;
    game::BattleDriver driver{[] {
        game::BattleDriver::Options o;
        o.type = game::GameType::QuickFire;
        o.seed = 3;
        return o;
    }()};
    testsupport::HeadlessWorld hw{driver.world(), driver.dt()};

    game::PoolRulesQuickFire* rules() const { return dynamic_cast<game::PoolRulesQuickFire*>(driver.rules()); }
    game::QuickFirePlayer* player() const { return rules()->player(); }
    // One shot as the table reports it: these balls dropped (0 is the cue ball); then the
    // judgement and the next turn.
    bool Shot(std::initializer_list<int> potted) {
        const int turn = rules()->turn();
        TableReport::Raise(TableReport::Type::BallFired, driver.cueBall());
        for (int id : potted) TableReport::Raise(TableReport::Type::PotBall, driver.pools()->Ball(id), game::TopLeft);
        return hw.RunUntil([&] { return rules()->turn() > turn || rules()->State() == GlobalState::GAMEOVER; }, 60 * 5);
    }
    int OnTable() const {
        int n = 0;
        for (game::PoolBall* b : driver.pools()->BallsArray())
            if (b && b->GetBallID() != 0 && b->BallState() == game::PoolBall::State::IDLE) ++n;
        return n;
    }
};

TEST(QuickFireRules, StartsWithAFullRackTwoMinutesAndNoBallInHand) {
    QuickFire q;
    ASSERT_NE(q.rules(), nullptr);
    ASSERT_NE(q.player(), nullptr) << "the rules play with the top menu's player";
    EXPECT_EQ(q.rules()->turn(), 1);
    EXPECT_EQ(q.rules()->State(), GlobalState::IDLE);
    EXPECT_FALSE(q.rules()->HandleWhiteBall());
    EXPECT_EQ(q.OnTable(), 15);
    EXPECT_NEAR(q.rules()->clock(), 120.0f, 0.1f);
    EXPECT_EQ(q.player()->multiplier(), 1.0f);
    // The clock runs while the player aims, and the shown clock follows it.
    q.hw.Step(30);
    EXPECT_NEAR(q.rules()->clock(), 119.5f, 0.05f);
    EXPECT_NEAR(q.player()->PlayTime(), 0.5f, 0.05f);
    EXPECT_EQ(q.player()->m_Time->text(), "01:59");
}

TEST(QuickFireRules, TwoPotsAtMultiplierOneAndAShotWithoutAPot) {
    QuickFire q;
    const float clock = q.rules()->clock();
    ASSERT_TRUE(q.Shot({1, 2}));
    const auto& d = q.player()->Data();
    EXPECT_EQ(d.Score, 200);
    EXPECT_NEAR(q.rules()->clock(), clock + 20.0f, 0.5f);
    EXPECT_EQ(d.PottedCount, 1);
    EXPECT_EQ(d.combo, 2);
    EXPECT_EQ(d.ShotCount, 1);
    EXPECT_EQ(q.player()->m_Score->text(), "200");
    // The bonus counts up on the clock instead of jumping.
    EXPECT_LT(q.player()->timeShowing(), q.player()->timeValue() - 1.0f);
    ASSERT_TRUE(q.Shot({}));
    EXPECT_EQ(q.player()->multiplier(), 1.0f) << "never below 1";
    EXPECT_EQ(q.player()->Data().PottedCount, 1);
}

TEST(QuickFireRules, TheLastIconSlotRaisesTheMultiplierAfterItsFade) {
    QuickFire q;
    ASSERT_EQ(q.player()->slotBalls().size(), 5u);
    ASSERT_TRUE(q.Shot({1, 2, 3, 4}));
    EXPECT_EQ(q.player()->slotBalls(), (std::vector<int>{1, 2, 3, 4, 0}));
    TableReport::Raise(TableReport::Type::BallFired, q.driver.cueBall());
    TableReport::Raise(TableReport::Type::PotBall, q.driver.pools()->Ball(5), game::TopLeft);
    EXPECT_EQ(q.player()->multiplier(), 1.0f) << "not before the fade";
    EXPECT_EQ(q.player()->Data().Score, 500);
    q.hw.Step(33);
    EXPECT_EQ(q.player()->multiplier(), 1.5f);
    EXPECT_EQ(q.player()->m_Multiplier->text(), "1.5x");
    EXPECT_EQ(q.player()->slotBalls()[4], 5) << "the icons fade off before they are cleared";
    q.hw.Step(33);
    EXPECT_EQ(q.player()->slotBalls(), std::vector<int>(5, 0));
    // The next pot scores at the new multiplier; a shot without one takes it back down.
    ASSERT_TRUE(q.Shot({6}));
    EXPECT_EQ(q.player()->Data().Score, 650);
    ASSERT_TRUE(q.Shot({}));
    EXPECT_EQ(q.player()->multiplier(), 1.0f);
}

TEST(QuickFireRules, APottedCueBallWithTwentySecondsLeftEndsTheGameNextFrame) {
    QuickFire q;
    q.rules()->SetClock(20.0f);
    bool over = false;
    int key = 0;
    game::PoolRulesBase::onGameOver.Add(&key, [&](game::IPlayer* w) { over = w == q.player(); });
    const int turn = q.rules()->turn();
    TableReport::Raise(TableReport::Type::BallFired, q.driver.cueBall());
    TableReport::Raise(TableReport::Type::PotBall, q.driver.cueBall(), game::TopLeft);
    ASSERT_TRUE(q.hw.RunUntil([&] { return q.rules()->turn() > turn; }, 60));
    EXPECT_EQ(q.rules()->clock(), 0.0f);
    EXPECT_EQ(q.rules()->State(), GlobalState::IDLE) << "the turn begins; the clock ends it";
    EXPECT_FALSE(over);
    q.hw.Step();
    EXPECT_EQ(q.rules()->State(), GlobalState::GAMEOVER);
    EXPECT_TRUE(over);
    game::PoolRulesBase::onGameOver.Remove(&key);
    // The shown clock runs down to it at sixty seconds a second.
    EXPECT_NE(q.player()->m_Time->text(), "00:00");
    q.hw.Step(25);
    EXPECT_EQ(q.player()->m_Time->text(), "00:00");
}

TEST(QuickFireRules, ACueBallAndAnObjectBallInOneShot) {
    QuickFire q;
    q.rules()->SetClock(60.0f);
    ASSERT_TRUE(q.Shot({3, 0}));
    EXPECT_EQ(q.player()->Data().Score, 100);
    EXPECT_NEAR(q.rules()->clock(), 60.0f + 10.0f - 30.0f, 0.5f);
    EXPECT_EQ(q.player()->multiplier(), 1.0f);
}

TEST(QuickFireRules, TheFourteenthPotReRacksAtTheNextTurn) {
    QuickFire q;
    ASSERT_TRUE(q.Shot({1, 2, 3, 4, 5, 6, 7}));
    ASSERT_TRUE(q.Shot({9, 10, 11, 12, 13, 14}));
    EXPECT_EQ(q.OnTable(), 2);
    EXPECT_EQ(q.player()->Rank(), 1);
    ASSERT_TRUE(q.Shot({15}));
    EXPECT_EQ(q.player()->Rank(), 2);
    EXPECT_EQ(q.player()->m_Rack->text(), "2");
    EXPECT_TRUE(q.rules()->PottedBallList().empty());
    q.hw.Step(10);
    EXPECT_EQ(q.OnTable(), 15) << "the fourteen back beside the one left";
    EXPECT_EQ(q.driver.pools()->Ball(8)->BallState(), game::PoolBall::State::IDLE);
}

// The last two balls of a rack in one shot leave none: all fifteen come back.
TEST(QuickFireRules, ATableClearedInOneShotIsRackedAgain) {
    QuickFire q;
    ASSERT_TRUE(q.Shot({1, 2, 3, 4, 5, 6, 7}));
    ASSERT_TRUE(q.Shot({9, 10, 11, 12, 13, 14}));
    ASSERT_TRUE(q.Shot({8, 15}));
    EXPECT_EQ(q.player()->Rank(), 2);
    q.hw.Step(10);
    EXPECT_EQ(q.OnTable(), 15);
}

TEST(QuickFireRules, TheBestScoreIsKeptEvenWhenTheGameIsContinued) {
    QuickFire q;
    game::ConstantData::SetVedioQuickFireCount(3);
    game::BattleHooks::rewardedVideoReady = [] { return true; };
    int videos = 0;
    game::BattleHooks::playRewardedVideo = [&](int custom, std::function<void(bool)> done) {
        EXPECT_EQ(custom, 3);
        ++videos;
        done(true);
    };
    std::function<void()> sure, ok;
    game::QuickFirePlayer* p = q.player();
    int results = 0;
    p->offerContinue = [&](const std::string&, std::function<void()> s, std::function<void()>) { sure = std::move(s); };
    p->confirmContinue = [&](const std::string&, std::function<void()> o) { ok = std::move(o); };
    p->showResult = [&](const game::QuickFirePlayerData&) { ++results; };

    ASSERT_TRUE(q.Shot({1, 2}));
    q.rules()->SetClock(0.01f);
    q.hw.Step(3);
    ASSERT_EQ(q.rules()->State(), GlobalState::GAMEOVER);
    ASSERT_TRUE(sure) << "the continue offer is up";
    EXPECT_EQ(results, 0);
    EXPECT_EQ(game::ConstantData::quickFireRecords()->HighScore, 200) << "stored before the answer";
    EXPECT_EQ(game::ConstantData::vedioQuickFireCount(), 2);
    sure();
    ASSERT_TRUE(ok) << "the extra time is announced";
    EXPECT_EQ(videos, 1);
    ok();
    EXPECT_EQ(q.rules()->State(), GlobalState::IDLE);
    EXPECT_NEAR(q.rules()->clock(), 120.0f, 0.1f);

    ASSERT_TRUE(q.Shot({3, 4, 5}));
    q.rules()->SetClock(0.01f);
    q.hw.Step(3);
    ASSERT_EQ(q.rules()->State(), GlobalState::GAMEOVER);
    EXPECT_EQ(results, 1) << "one video a battle: the second end goes to the result";
    EXPECT_EQ(game::ConstantData::quickFireRecords()->HighScore, 500);
    EXPECT_EQ(p->Data().HighScore, 500);
}

// The clock running out during the judgement's pause ends the game once; a ball that drops after
// the end scores nothing and buys no time.
TEST(QuickFireRules, TheEndComesOnceAndLateBallsCountForNothing) {
    QuickFire q;
    int ends = 0;
    int key = 0;
    game::PoolRulesBase::onGameOver.Add(&key, [&](game::IPlayer*) { ++ends; });
    q.rules()->SetClock(0.05f);
    TableReport::Raise(TableReport::Type::BallFired, q.driver.cueBall());
    q.hw.Step(30);
    EXPECT_EQ(q.rules()->State(), GlobalState::GAMEOVER);
    EXPECT_EQ(ends, 1);
    TableReport::Raise(TableReport::Type::PotBall, q.driver.pools()->Ball(6), game::TopLeft);
    q.hw.Step(30);
    game::PoolRulesBase::onGameOver.Remove(&key);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(q.rules()->State(), GlobalState::GAMEOVER);
    EXPECT_EQ(q.rules()->clock(), 0.0f);
    EXPECT_EQ(q.player()->Data().Score, 0);
}

// A stroke let go just before the clock runs out lands after the end: it strikes nothing, and the
// game stays over (a shot after the end used to start a turn and end the game a second time).
TEST(QuickFireRules, AStrokeLandingAfterTheEndStrikesNothing) {
    QuickFire q;
    int ends = 0;
    int key = 0;
    game::PoolRulesBase::onGameOver.Add(&key, [&](game::IPlayer*) { ++ends; });
    q.rules()->SetClock(0.05f);
    game::ShotParams shot;
    shot.strength = 0.8f;
    q.driver.cue()->Release(shot);  // strikes about 0.1 s later
    q.hw.Step(120);
    game::PoolRulesBase::onGameOver.Remove(&key);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(q.rules()->State(), GlobalState::GAMEOVER);
    EXPECT_EQ(q.driver.cueBall()->BallState(), game::PoolBall::State::IDLE);
    EXPECT_EQ(q.driver.cueBall()->body()->velocity(), engine::Vector3(0.0f));
}

// Without a video to show, the end goes straight to the result, once.
TEST(QuickFireRules, WithoutAVideoTheEndShowsTheResult) {
    QuickFire q;
    // No host to play one (the game's own connects the stand-in host).
    *game::BattleHooks::rewardedVideoReady = nullptr;
    *game::BattleHooks::playRewardedVideo = nullptr;
    game::ConstantData::SetVedioQuickFireCount(3);
    int results = 0, offers = 0;
    q.player()->offerContinue = [&](const std::string&, std::function<void()>, std::function<void()>) { ++offers; };
    q.player()->showResult = [&](const game::QuickFirePlayerData& d) {
        ++results;
        EXPECT_EQ(d.ShotCount, 1);
    };
    ASSERT_TRUE(q.Shot({}));
    q.rules()->SetClock(0.01f);
    q.hw.Step(30);
    EXPECT_EQ(offers, 0);
    EXPECT_EQ(results, 1);
    EXPECT_EQ(game::ConstantData::vedioQuickFireCount(), 3);
}

}  // namespace
