// The mission's rules on fixed tables: scoring with the combo, the marked pockets, the cue-ball
// penalty, the shot budget, the win with its bonus and stars, and the records a win writes. The
// shots are told to the rules as the table tells them (the strike, the pots in order), so each
// case is exact; one real shot shows the table and the rules agree.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/ConstantData.h"
#include "game/rules/BattleHooks.h"
#include "game/rules/MissionPlayer.h"
#include "game/rules/PoolRulesMission.h"
#include "game/storage/MissionRecords.h"
#include "game/table/PocketTrigger.h"
#include "game/table/Pools.h"
#include "game/table/WhiteBall.h"
#include "tests/game/rules/MissionTable.h"

namespace {

using namespace game;
using testsupport::LevelLayout;
using testsupport::MissionTable;

// Ids from 16 up keep the mission's balls apart from the cue ball, 0, and the standard balls, 1 to
// 15.
constexpr int kRed = 16, kYellow = 17, kBlue = 18, kRed2 = 19;

// Four scoring balls along the top, the cue ball in the middle: nothing moves unless struck.
LevelLayout FourBalls(const std::string& name = "1-4") {
    LevelLayout s;
    s.name = name;
    s.storedShots = 8;  // 7 shots
    s.balls = {{kRed, BallType::REDCUSTOM, -2.0f, 1.5f},
               {kYellow, BallType::YELLOWCUSTOM, -0.5f, 1.5f},
               {kBlue, BallType::BLUECUSTOM, 1.0f, 1.5f},
               {kRed2, BallType::REDCUSTOM, 2.5f, 1.5f}};
    s.cueX = 0.0f;
    s.cueZ = -1.0f;
    return s;
}

struct Tips {
    std::vector<std::string> texts;
    void Watch(MissionPlayer* p) {
        // Only the text is kept, in the order shown; colour, place and flag are ignored.
        p->showTip = [this](const std::string& text, const engine::Color&, std::optional<engine::Vector3>, bool) { texts.push_back(text); };
    }
};

TEST(MissionRules, ALevelIsBuiltWithItsBudgetTargetsAndMarks) {
    LevelLayout s = FourBalls();
    s.balls.push_back({30, BallType::JIANGYOU, -3.5f, -1.5f});
    s.balls.push_back({31, BallType::DEMON, 3.5f, -1.5f});
    s.punishment = TopRight;
    s.reward = BottomLeft;
    s.blocked = TopCenter;
    MissionTable t(s);
    EXPECT_EQ(t.player()->ShotsRemain(), 7) << "the stored count less one";
    EXPECT_EQ(t.rules()->TargetBalls(), (std::vector<int>{kRed, kYellow, kBlue, kRed2})) << "neutral and demon balls are no targets";
    EXPECT_EQ(t.rules()->turn(), 1);
    // The marks and the pockets belong to the battle's world, so they are read from inside it.
    t.driver.In([&] {
        EXPECT_EQ(*PocketTrigger::PunitivePocket, TopRight);
        EXPECT_EQ(*PocketTrigger::RewardPocket, BottomLeft);
        EXPECT_TRUE(PocketTrigger::GetPocketWithIndexes(TopCenter)->IsBlocked());
        // The standard balls exist in a mission too but must be switched off. Empty slots and the
        // cue ball are left out of the check.
        for (PoolBall* b : t.pools()->BallsArray())
            if (b && b->GetBallID() != 0) EXPECT_FALSE(b->gameObject()->activeSelf()) << "standard ball " << b->GetBallID();
        const engine::Vector3 cue = t.pools()->CueBall()->position();
        EXPECT_NEAR(cue.x, 0.0f, 1e-4f);
        EXPECT_NEAR(cue.z, -1.0f, 1e-4f);
        EXPECT_NEAR(t.ball(kBlue)->position().x, 1.0f, 1e-4f);
        EXPECT_EQ(t.ball(31)->ballType, BallType::DEMON);
    });
}

TEST(MissionRules, TheComboRaisesEachPotOfAShotAndAMissResetsIt) {
    MissionTable t(FourBalls());
    Tips tips;
    tips.Watch(t.player());
    // The pots are told in the listed order, and each raises the combo before it is paid: the
    // first red at combo 1, the second at combo 2.
    ASSERT_TRUE(t.Shot({{kRed, TopLeft}, {kRed2, TopRight}}));
    EXPECT_EQ(t.player()->Score(), 100 + 120) << "trunc(100 x 5 x 0.2), then trunc(100 x 6 x 0.2)";
    EXPECT_EQ(t.player()->Combo(), 2);
    // This is the base of a single pot: neither the 220 points paid nor the two bases added up. It
    // is the amount a cue-ball foul takes back.
    EXPECT_EQ(t.rules()->ScoreThisRound(), 100);
    // Other tips may come before, so the two of the pots are read from the end. The combo is named
    // only from 2 up.
    ASSERT_GE(tips.texts.size(), 3u);
    EXPECT_EQ(tips.texts[tips.texts.size() - 2], "+100");
    EXPECT_EQ(tips.texts.back(), "组合 2\n+120");
    EXPECT_EQ(t.player()->Data().PottedCount, 1) << "one turn with pots";

    ASSERT_TRUE(t.Shot({}));
    EXPECT_EQ(t.player()->Combo(), 0) << "a shot without a pot";
    EXPECT_EQ(t.player()->Data().MaxCombo, 2);
    // After the miss the blue starts again at combo 1 and pays its plain base: 200 x 5 x 0.2 =
    // 200. At the old combo it would have paid more.
    ASSERT_TRUE(t.Shot({{kBlue, BottomLeft}}));
    EXPECT_EQ(t.player()->Score(), 220 + 200);
    EXPECT_EQ(t.player()->ShotsRemain(), 4);
    // Three balls fell but in two turns, and it is the turns that count.
    EXPECT_EQ(t.player()->Data().PottedCount, 2);
}

TEST(MissionRules, MarkedPocketsChangeTheShotsAndThePunishmentPaysNothing) {
    LevelLayout s = FourBalls();
    s.punishment = TopRight;
    s.reward = BottomLeft;
    MissionTable t(s);
    ASSERT_TRUE(t.Shot({{kRed, TopLeft}}));
    ASSERT_EQ(t.player()->Combo(), 1);
    ASSERT_TRUE(t.Shot({{kYellow, TopRight}}));
    // Two shots were fired and the punishment pocket takes two more, which leaves 3.
    EXPECT_EQ(t.player()->ShotsRemain(), 7 - 2 - 2);
    EXPECT_EQ(t.player()->Score(), 100) << "no points in the punishment pocket";
    EXPECT_EQ(t.player()->Combo(), 1) << "and the combo stays as it was";
    EXPECT_EQ(t.rules()->TargetBalls(), (std::vector<int>{kBlue, kRed2})) << "the ball is gone all the same";
    // The combo stayed at 1 through the punishment pocket, so the blue makes it 2 and pays 200 x 6
    // x 0.2 = 240. The reward pocket gives back the shot just used.
    ASSERT_TRUE(t.Shot({{kBlue, BottomLeft}}));
    EXPECT_EQ(t.player()->ShotsRemain(), 3 - 1 + 1);
    EXPECT_EQ(t.player()->Score(), 100 + 240);
}

// The cue ball and a blue ball drop in one shot, in either order: −2 shots, the combo broken, the
// base 200 taken back after the shot however many points the blue earned, and the blue back on the
// table as a target.
TEST(MissionRules, ACueBallFoulTakesBackTheBasePointsAndPutsThePotsBack) {
    struct Case {
        const char* name;
        bool cueFirst;
        int scoreBeforeJudging;
        int scoreAfter;
    };
    // After a first shot that pots the red: 100 points, combo 1.
    const Case cases[] = {
        {"cue ball first", true, 100 + 200, 100},      // the combo dropped to 0, the blue makes it 1: 200
        {"blue ball first", false, 100 + 240, 140},    // the blue at combo 2: 240; still 200 taken back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionTable t(FourBalls());
        std::vector<std::string> messages;
        // The address of the local vector is the key of the subscription; the same key removes it
        // at the end of the case, before the vector is gone.
        t.driver.In([&] { BattleHooks::showMessage->Add(&messages, 50, [&](const std::string& m) { messages.push_back(m); }); });
        ASSERT_TRUE(t.Shot({{kRed, TopLeft}}));
        // Taken while the blue still lies on the table, as the place it must return to.
        const engine::Vector3 bluePlace = t.driver.In([&] { return t.ball(kBlue)->position(); });
        // Strike, pots and judging are told one by one here, so the score can be read after the
        // pots and before the foul is judged.
        t.Fire();
        if (c.cueFirst) {
            t.Pot(0, BottomCenter);
            t.Pot(kBlue, TopRight);
        } else {
            t.Pot(kBlue, TopRight);
            t.Pot(0, BottomCenter);
        }
        EXPECT_EQ(t.player()->Score(), c.scoreBeforeJudging);
        // The cue ball sets the combo to 0 at the moment it drops: a blue after it counts as 1, a
        // blue before it is wiped out.
        EXPECT_EQ(t.player()->Combo(), c.cueFirst ? 1 : 0);
        // One shot for the red, one for this strike and two as the penalty, charged before the
        // judging.
        EXPECT_EQ(t.player()->ShotsRemain(), 7 - 1 - 1 - 2);
        ASSERT_TRUE(t.Judge());
        EXPECT_EQ(t.player()->Score(), c.scoreAfter);
        ASSERT_FALSE(messages.empty());
        EXPECT_NE(messages.back().find("200"), std::string::npos) << messages.back();
        EXPECT_NE(std::find(t.rules()->TargetBalls().begin(), t.rules()->TargetBalls().end(), kBlue), t.rules()->TargetBalls().end());
        // The foul turns the blue from potted back to a ball at rest on its old place, within a
        // small tolerance.
        t.driver.In([&] {
            PoolBall* blue = t.ball(kBlue);
            EXPECT_EQ(blue->BallState(), PoolBall::State::IDLE);
            EXPECT_NEAR(blue->position().x, bluePlace.x, 1e-3f);
            EXPECT_NEAR(blue->position().z, bluePlace.z, 1e-3f);
            EXPECT_FALSE(t.pools()->CueBall()->IsBallDisable()) << "the cue ball is back for the next turn";
            BattleHooks::showMessage->Remove(&messages);
        });
    }
}

TEST(MissionRules, ALoneCueBallPotTakesBackTheLastScoringBaseAgain) {
    MissionTable t(FourBalls());
    ASSERT_TRUE(t.Shot({{kRed, TopLeft}}));
    ASSERT_TRUE(t.Shot({{kYellow, TopLeft}}));
    // The yellow has a base of 150 and pays 150 x 6 x 0.2 = 180 at combo 2.
    ASSERT_EQ(t.player()->Score(), 100 + 180);
    // A miss scores nothing and leaves the remembered base alone, so the foul after it still finds
    // the yellow's 150.
    ASSERT_TRUE(t.Shot({}));
    ASSERT_TRUE(t.Shot({{0, BottomLeft}}));
    EXPECT_EQ(t.player()->Score(), 280 - 150) << "the yellow of two turns before";
    // The base is not used up by the first foul. The second takes 150 again from the 130 left, and
    // the result stops at 0, while the high score keeps the earlier peak.
    ASSERT_TRUE(t.Shot({{0, BottomLeft}}));
    EXPECT_EQ(t.player()->Score(), 0) << "never below zero";
    EXPECT_EQ(t.player()->Data().HighScore, 280);
}

TEST(MissionRules, TheLastShotOfTheBudgetEndsTheMissionAsALoss) {
    LevelLayout s = FourBalls();
    s.storedShots = 5;
    MissionTable t(s);
    std::vector<bool> winners;
    // A loss is reported with a null winner, stored here as false. A single entry in the list also
    // shows that the end is reported once.
    t.driver.In([&] { PoolRulesBase::onGameOver.Add(&winners, [&](IPlayer* w) { winners.push_back(w != nullptr); }); });
    ASSERT_EQ(t.player()->ShotsRemain(), 4);
    // Three misses leave one shot of the four, so the battle must still be running.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(t.Shot({}));
    EXPECT_NE(t.rules()->State(), GlobalState::GAMEOVER);
    // The last shot pots a ball, but three targets remain on the table. A pot does not save the
    // mission, only clearing it does.
    ASSERT_TRUE(t.Shot({{kRed, TopLeft}}));
    EXPECT_EQ(t.rules()->State(), GlobalState::GAMEOVER);
    EXPECT_EQ(winners, std::vector<bool>{false});
    EXPECT_EQ(t.player()->outcome(), MissionPlayer::Outcome::Lost);
    t.driver.In([&] { PoolRulesBase::onGameOver.Remove(&winners); });
}

// The win: each shot left is worth 200 base points at the running combo; the stars come from the
// level's row of the layout table; the record keeps the best stars and the best score.
TEST(MissionRules, TheWinPaysTheShotsLeftAtTheComboAndRecordsTheStars) {
    LevelLayout s;
    s.name = "1-1";  // 200 / 500 / 800
    // Five shots, two of them used for the two targets, leave three for the bonus.
    s.storedShots = 6;
    s.balls = {{kRed, BallType::REDCUSTOM, -2.0f, 1.5f}, {kYellow, BallType::YELLOWCUSTOM, 2.0f, 1.5f}};
    s.cueZ = -1.0f;
    ConstantData::SetMissionRecords(std::make_shared<MissionRecords>());
    MissionTable t(s);
    std::vector<std::pair<std::string, int>> marks;
    // Kind and number are packed into one value: kind 1 with number 1 gives 11.
    t.driver.In([&] { BattleHooks::markAchievement->Add(&marks, 0, [&](const std::string& l, int kind, int n) { marks.emplace_back(l, kind * 10 + n); }); });
    ASSERT_TRUE(t.Shot({{kRed, TopLeft}}));
    ASSERT_TRUE(t.Shot({{kYellow, TopRight}}));
    ASSERT_EQ(t.player()->outcome(), MissionPlayer::Outcome::Won);
    EXPECT_EQ(marks, (std::vector<std::pair<std::string, int>>{{"1-1", 11}})) << "finished, once";
    // The sum is 1000, above the 800 needed for the third star.
    EXPECT_EQ(t.player()->Score(), 100 + 180 + 720) << "3 shots left at combo 2: trunc(600 x 6 x 0.2)";
    EXPECT_EQ(t.player()->Data().Star, 3);
    EXPECT_EQ(ConstantData::missionRecords()->GetStar("1-1"), 3);
    EXPECT_EQ(ConstantData::missionRecords()->GetHighScore("1-1"), 1000);
    EXPECT_EQ(ConstantData::missionRecords()->GetOpenLevel(1), 2);
}

TEST(MissionRules, AZeroStarWinStillClearsTheLevelAndOpensTheNext) {
    LevelLayout s;
    s.name = "1-20";  // one star from 1100
    // One shot only, so clearing the table and running out of shots fall together; the win must be
    // judged first.
    s.storedShots = 2;
    s.balls = {{kRed, BallType::REDCUSTOM, -2.0f, 1.5f}};
    s.cueZ = -1.0f;
    ConstantData::SetMissionRecords(std::make_shared<MissionRecords>());
    MissionTable t(s);
    std::vector<int> kinds;
    t.driver.In([&] { BattleHooks::markAchievement->Add(&kinds, 0, [&](const std::string&, int kind, int) { kinds.push_back(kind); }); });
    ASSERT_TRUE(t.Shot({{kRed, TopLeft}}));
    ASSERT_EQ(t.player()->outcome(), MissionPlayer::Outcome::Won) << "the last shot cleared the table";
    // A clear with the very first shot reports kind 3 alone, not the kind 1 of the win above as
    // well.
    EXPECT_EQ(kinds, std::vector<int>{3}) << "finished with the first shot";
    // No shot is left, so there is no bonus: 100 points stay far below the 1100 for one star.
    EXPECT_EQ(t.player()->Score(), 100);
    EXPECT_EQ(t.player()->Data().Star, 0);
    MissionRecords* r = ConstantData::missionRecords();
    // A star count of 0 could also mean that the level was never recorded, so the entry itself is
    // looked up.
    ASSERT_NE(r->Records.Find("1-20"), nullptr);
    EXPECT_EQ(r->GetStar("1-20"), 0);
    EXPECT_EQ(r->GetOpenLevel(1), 21);
}

TEST(MissionRules, ALaterPoorerWinKeepsTheBestScoreAndStars) {
    LevelLayout s;
    s.name = "1-1";
    s.storedShots = 6;
    s.balls = {{kRed, BallType::REDCUSTOM, -2.0f, 1.5f}};
    s.cueZ = -1.0f;
    auto records = std::make_shared<MissionRecords>();
    records->Record("1-1", 3, 900);
    ConstantData::SetMissionRecords(records);
    MissionTable t(s);
    // Three misses bring the budget from 5 to 2, so the winning shot leaves one for the bonus.
    ASSERT_TRUE(t.Shot({}));
    ASSERT_TRUE(t.Shot({}));
    ASSERT_TRUE(t.Shot({}));
    ASSERT_TRUE(t.Shot({{kRed, TopLeft}}));  // 100 + one shot left: 200
    ASSERT_EQ(t.player()->outcome(), MissionPlayer::Outcome::Won);
    ASSERT_EQ(t.player()->Score(), 300);
    // 300 points lie between the 200 for one star and the 500 for two. This is the result of the
    // battle just played; the record beside it keeps its 3.
    EXPECT_EQ(t.player()->Data().Star, 1);
    EXPECT_EQ(records->GetStar("1-1"), 3);
    EXPECT_EQ(records->GetHighScore("1-1"), 900) << "the lower score stays out";
}

TEST(MissionRules, MovingMarksDrawAtMostOnePocketEachAndNeverTheBottomRight) {
    LevelLayout s = FourBalls();
    s.specificPocket = true;
    s.punishment = BottomRight;
    MissionTable t(s);
    t.driver.In([&] {
        // BottomRight is never drawn, so finding it here shows that the first turn did not draw
        // new marks.
        EXPECT_EQ(*PocketTrigger::PunitivePocket, BottomRight) << "turn 1 keeps the level's marks";
        int empty = 0, draws = 0;
        for (int i = 0; i < 300; ++i) {
            // Turns are begun without a shot, so the 300 draws use up no budget.
            t.rules()->TurnBegin();
            for (int mask : {*PocketTrigger::PunitivePocket, *PocketTrigger::RewardPocket}) {
                ++draws;
                if (mask == 0) {
                    ++empty;
                    continue;
                }
                // A value with a single bit set has nothing in common with itself less one: 4 & 3
                // is 0, while 6 & 5 is 4 and would mean two pockets.
                EXPECT_EQ(mask & (mask - 1), 0) << "one pocket";
                EXPECT_LT(mask, static_cast<int>(BottomRight));
            }
        }
        // 600 draws, of which roughly 150 to 222 may be empty. The wide margin leaves room for
        // chance.
        EXPECT_NEAR(static_cast<double>(empty) / draws, 0.31, 0.06);
    });
}

TEST(MissionRules, WithoutAVideoTheLossEndsAndAWatchedVideoBuysTwoShots) {
    LevelLayout s = FourBalls();
    // One shot, so a single miss uses up the budget.
    s.storedShots = 2;
    {
        // The block ends the first battle before the second one is built.
        MissionTable t(s);
        ASSERT_TRUE(t.Shot({}));
        EXPECT_EQ(t.player()->outcome(), MissionPlayer::Outcome::Lost) << "no ad layer: no video, no offer";
    }
    MissionTable t(s);
    ConstantData::SetVedioMissionCount(3);
    // Holds the offer's "yes" so the test can answer later. An empty function would mean that no
    // offer was made.
    std::function<void()> sure;
    t.player()->offerContinue = [&](const std::string&, std::function<void()> yes, std::function<void()>) { sure = yes; };
    // The video hooks are set in the battle's world, and before the shot, since the offer is
    // decided when the budget runs out.
    t.driver.In([&] {
        *BattleHooks::rewardedVideoReady = [] { return true; };
        *BattleHooks::playRewardedVideo = [](int custom, std::function<void(bool)> done) {
            EXPECT_EQ(custom, 0);
            // Answers at once as watched to the end, so the two shots are granted within the "yes"
            // call.
            done(true);
        };
    });
    ASSERT_TRUE(t.Shot({}));
    ASSERT_TRUE(sure) << "the offer is open";
    // The allowance goes down when the offer opens, before the player has answered.
    EXPECT_EQ(ConstantData::vedioMissionCount(), 2);
    EXPECT_EQ(t.player()->outcome(), MissionPlayer::Outcome::None) << "no result while the offer is open";
    t.driver.In([&] { sure(); });
    EXPECT_TRUE(*t.driver.In([&] { return &ConstantData::watchedAdAtThisBattle.Value(); }));
    EXPECT_EQ(t.rules()->State(), GlobalState::IDLE);
    // Nothing was left, so these are the two bought shots.
    EXPECT_EQ(t.player()->ShotsRemain(), 2);
    ASSERT_TRUE(t.Shot({}));
    // The budget runs out a second time with the hooks still set and two offers still allowed. A
    // second offer would leave the outcome at None.
    ASSERT_TRUE(t.Shot({}));
    EXPECT_EQ(t.player()->outcome(), MissionPlayer::Outcome::Lost) << "one video per battle";
}

// One real shot: the red rolls into the top-right pocket and the rules score it.
TEST(MissionRules, ARealPotIsScoredFromTheTablesReports) {
    LevelLayout s;
    // The yellow lies far from the shot and keeps the mission open. Were the red the only target,
    // potting it would win and add the bonus to the score.
    s.balls = {{kRed, BallType::REDCUSTOM, 4.6f, 1.95f}, {kYellow, BallType::YELLOWCUSTOM, -3.0f, -1.6f}};
    // The cue ball stands 1.0 away from the red on both axes, so the shot runs at 45 degrees
    // towards the corner.
    s.cueX = 3.6f;
    s.cueZ = 0.95f;
    MissionTable t(s);
    // The first two numbers are the red's own place, so the shot is aimed at its centre.
    ASSERT_TRUE(t.Play(4.6f, 1.95f, 0.45f, {0, -0.8f}));
    EXPECT_EQ(t.player()->Score(), 100);
    EXPECT_EQ(t.player()->Combo(), 1);
    EXPECT_EQ(t.player()->ShotsRemain(), 4);
    EXPECT_EQ(t.rules()->TargetBalls(), std::vector<int>{kYellow});
}

}  // namespace
