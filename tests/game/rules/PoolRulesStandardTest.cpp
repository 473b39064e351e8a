// Eight-ball judgement through the real rule component: the table's reports are fed in as the
// balls and pockets would raise them, then the turn cycle judges the shot.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/SettlementWindows.h"
#include "game/ui/TopMenuStandard.h"

#include "game/config/OrvLocalizationConfiguration.h"
#include "game/config/TextIds.h"
#include "game/rules/TableReport.h"
#include "game/table/WhiteBall.h"
#include "tests/game/rules/EightBallTable.h"

using game::BallType;
using game::GlobalState;
using testsupport::EightBallTable;

namespace {

// As a player's group, BLACK means the group is cleared and the black is on: a row that starts
// SOLID with ball 1 as the last solid ends with BLACK once 1 drops. NONE for both players is the
// open table.
constexpr BallType NONE = BallType::NONE, SOLID = BallType::SOLID, STRIPE = BallType::STRIPE, BLACK = BallType::BLACK;

// One table report of a shot. The vector's order is the order of raising, and it matters: a rail
// reported before the first contact does not save the shot from the no-rail foul. Ball 0 is the
// cue ball.
struct Report {
    char kind;  // 'h' cue ball hits, 'r' ball at a rail, 'p' ball potted
    int ball;
};

// One row of the table: the position before the shot, the reports, and what the judgement must
// leave behind. Rows are filled by position, so a new field has to go in at the same place in each
// row. Player 0 is the shooter throughout, so an expected next of 0 means the shooter keeps the
// table or has won.
struct RuleCase {
    const char* name;
    // Turn 1 brings in the break's rules, such as the count of balls at a rail and the win by the
    // black; the rows with turn 2 are judged by the ordinary ones.
    int turn;
    BallType g0, g1;
    std::vector<int> onTable;
    std::vector<Report> reports;
    // When set, no report is raised, not even the strike, and the turn has to end by the countdown
    // alone.
    bool timeOut;
    // Expected
    bool foul;
    int message;  // the judgement's message id, 0 for none
    int next;     // who shoots next (or the winner's index once over)
    bool gameOver;
    BallType e0, e1;
};

// The rail count on the break is of different balls, not of reports: rails by 1, 2, 3 and 2 again
// are four reports but three balls, so message 413 and a foul; with 9 in place of the second 2
// there are four balls and the turn just passes with 402. Groups are settled even by a shot that
// ends the game: on an open table, potting 1 and then 8 loses with 411 yet leaves SOLID and STRIPE
// assigned.
const RuleCase kCases[] = {
    // The break.
    {"break_three_rails_nothing_potted", 1, NONE, NONE, {1, 2, 3, 9}, {{'h', 1}, {'r', 1}, {'r', 2}, {'r', 3}, {'r', 2}}, false,
     true, 413, 1, false, NONE, NONE},
    {"break_four_rails_passes_without_foul", 1, NONE, NONE, {1, 2, 3, 9}, {{'h', 1}, {'r', 1}, {'r', 2}, {'r', 3}, {'r', 9}}, false,
     false, 402, 1, false, NONE, NONE},
    {"break_pot_keeps_breaker_table_open", 1, NONE, NONE, {1, 2, 3, 9}, {{'h', 1}, {'p', 9}}, false,
     false, 0, 0, false, NONE, NONE},
    {"black_on_break_wins_even_with_cue_ball", 1, NONE, NONE, {1, 8, 9}, {{'h', 1}, {'p', 8}, {'p', 0}}, false,
     false, 410, 0, true, NONE, NONE},
    {"black_on_break_wins_hit_first", 1, NONE, NONE, {1, 8, 9}, {{'h', 8}, {'p', 8}}, false,
     false, 410, 0, true, NONE, NONE},
    // Group assignment.
    {"open_table_first_pot_stripe", 2, NONE, NONE, {1, 9, 10}, {{'h', 9}, {'p', 9}}, false,
     false, 0, 0, false, STRIPE, SOLID},
    {"open_table_first_pot_solid", 2, NONE, NONE, {1, 9, 10}, {{'h', 9}, {'p', 1}}, false,
     false, 0, 0, false, SOLID, STRIPE},
    // The foul checks in order.
    {"cue_ball_potted", 2, SOLID, STRIPE, {1, 9}, {{'h', 1}, {'r', 1}, {'p', 0}}, false,
     true, 409, 1, false, SOLID, STRIPE},
    {"cue_ball_potted_before_no_contact", 2, SOLID, STRIPE, {1, 9}, {{'p', 0}}, false,
     true, 409, 1, false, SOLID, STRIPE},
    {"time_out", 2, SOLID, STRIPE, {1, 9}, {}, true,
     true, 412, 1, false, SOLID, STRIPE},
    {"no_contact", 2, SOLID, STRIPE, {1, 9}, {{'r', 0}}, false,
     true, 403, 1, false, SOLID, STRIPE},
    {"first_contact_opponents_ball_even_if_own_potted", 2, SOLID, STRIPE, {1, 2, 9}, {{'h', 9}, {'p', 1}}, false,
     true, 408, 1, false, SOLID, STRIPE},
    {"cleared_group_must_hit_black_first", 2, BLACK, STRIPE, {8, 9}, {{'h', 9}, {'r', 9}}, false,
     true, 408, 1, false, BLACK, STRIPE},
    {"open_table_black_first", 2, NONE, NONE, {1, 8, 9}, {{'h', 8}, {'r', 8}}, false,
     true, 408, 1, false, NONE, NONE},
    {"no_rail_after_contact", 2, SOLID, STRIPE, {1, 9}, {{'h', 1}}, false,
     true, 407, 1, false, SOLID, STRIPE},
    {"rail_before_contact_does_not_count", 2, SOLID, STRIPE, {1, 9}, {{'r', 0}, {'h', 1}}, false,
     true, 407, 1, false, SOLID, STRIPE},
    {"legal_miss_passes_turn", 2, SOLID, STRIPE, {1, 9}, {{'h', 1}, {'r', 0}}, false,
     false, 402, 1, false, SOLID, STRIPE},
    {"legal_pot_continues", 2, SOLID, STRIPE, {1, 2, 9}, {{'h', 1}, {'p', 2}}, false,
     false, 0, 0, false, SOLID, STRIPE},
    {"potting_only_opponents_ball_passes_turn", 2, SOLID, STRIPE, {1, 9, 10}, {{'h', 1}, {'p', 9}}, false,
     false, 402, 1, false, SOLID, STRIPE},
    // The black deciding the game.
    {"black_with_group_cleared_wins", 2, BLACK, STRIPE, {8, 9}, {{'h', 8}, {'p', 8}}, false,
     false, 410, 0, true, BLACK, STRIPE},
    {"last_group_ball_and_black_same_shot_wins", 2, SOLID, STRIPE, {1, 8, 9}, {{'h', 1}, {'p', 1}, {'p', 8}}, false,
     false, 410, 0, true, BLACK, STRIPE},
    {"black_early_loses", 2, SOLID, STRIPE, {1, 8, 9}, {{'h', 8}, {'p', 8}}, false,
     false, 411, 1, true, SOLID, STRIPE},
    {"black_early_with_cue_ball_loses_too_early", 2, SOLID, STRIPE, {1, 8, 9}, {{'h', 1}, {'p', 8}, {'p', 0}}, false,
     false, 411, 1, true, SOLID, STRIPE},
    // The group was down: the cue ball going with the black alone loses it, and says so.
    {"black_with_cue_ball_loses_by_the_scratch", 2, BLACK, STRIPE, {8, 9}, {{'h', 8}, {'p', 8}, {'p', 0}}, false,
     false, 414, 1, true, BLACK, STRIPE},
    {"last_group_ball_black_and_cue_ball_lose_by_the_scratch", 2, SOLID, STRIPE, {1, 8, 9}, {{'h', 1}, {'p', 1}, {'p', 8}, {'p', 0}},
     false, false, 414, 1, true, BLACK, STRIPE},
    // After the break an open table has no group to have cleared: the black loses, however it went
    // down (the break above keeps its win).
    {"open_table_black_after_break_loses", 2, NONE, NONE, {1, 8, 9}, {{'h', 1}, {'p', 8}}, false,
     false, 411, 1, true, NONE, NONE},
    {"open_table_black_hit_first_and_potted_loses", 2, NONE, NONE, {1, 8, 9}, {{'h', 8}, {'r', 8}, {'p', 8}}, false,
     false, 411, 1, true, NONE, NONE},
    {"open_table_black_with_cue_ball_loses", 2, NONE, NONE, {1, 8, 9}, {{'h', 1}, {'p', 8}, {'p', 0}}, false,
     false, 411, 1, true, NONE, NONE},
    {"open_table_group_ball_and_black_same_shot_loses", 2, NONE, NONE, {1, 2, 8, 9}, {{'h', 1}, {'p', 1}, {'p', 8}}, false,
     false, 411, 1, true, SOLID, STRIPE},
};

class EightBallRules : public ::testing::TestWithParam<RuleCase> {};

// Sets up the row's position on a fresh table, raises its reports, lets the world run until the
// rules have judged, then compares the rules, both players and, for a finished game, the result
// window.
TEST_P(EightBallRules, JudgesTheShot) {
    const RuleCase& c = GetParam();
    EightBallTable t;
    auto* rules = t.rules();
    ASSERT_NE(rules, nullptr);
    t.LayoutIds(c.onTable);
    t.Position(c.turn, c.g0, c.g1);
    game::IPlayer* winner = nullptr;
    bool over = false;
    // Only the address counts: it identifies the handler, so Add and Remove must be given the same
    // variable.
    const int key = 0;
    // The event belongs to the class, not to this table, and the handler writes to locals by
    // reference. Left registered, it could be called by a later game after those locals are gone.
    game::PoolRulesBase::onGameOver.Add(&key, [&](game::IPlayer* w) {
        over = true;
        winner = w;
    });
    if (!c.timeOut) {
        // The shot as the table reports it.
        using game::TableReport;
        // The strike comes first, since the contacts, rails and pots that follow are judged as
        // part of the shot it opens.
        TableReport::Raise(TableReport::Type::BallFired, t.pools()->CueBall());
        for (const Report& r : c.reports) {
            game::PoolBall* b = t.pools()->Ball(r.ball);
            if (r.kind == 'h') TableReport::Raise(TableReport::Type::WhiteBallHitBall, b);
            else if (r.kind == 'r') TableReport::Raise(TableReport::Type::BallHitRail, b);
            else TableReport::Raise(TableReport::Type::PotBall, b, game::TopLeft);
        }
    }
    // At 60 steps a second this allows 35 seconds, enough for the time-out row to use up its
    // 30-second countdown. The turn number rises even when the same player goes on, so it marks a
    // judgement in either case; a finished game is caught by its event instead.
    const bool judged = t.hw.RunUntil([&] { return rules->turn() > c.turn || over; }, 60 * 35);
    // Removed before the assertion below, because a failed ASSERT returns from the test at once
    // and would skip it.
    game::PoolRulesBase::onGameOver.Remove(&key);
    ASSERT_TRUE(judged);
    EXPECT_EQ(over, c.gameOver);
    EXPECT_EQ(rules->lastMessageId(), c.message);
    EXPECT_EQ(rules->CurPlayerIndex(), c.next);
    EXPECT_EQ(t.player(0)->TargetBallType(), c.e0);
    EXPECT_EQ(t.player(1)->TargetBallType(), c.e1);
    if (c.gameOver) {
        EXPECT_EQ(rules->State(), GlobalState::GAMEOVER);
        // The event must hand over the same player as the index says: when the shooter loses on an
        // early black, both point to player 1.
        EXPECT_EQ(winner, static_cast<game::IPlayer*>(t.player(c.next)));
        // The finished table opens its result window, which has the back key.
        game::SettlementUIManager* results = game::SettlementUIManager::Instance();
        ASSERT_NE(results, nullptr);
        EXPECT_TRUE(results->WindowOpen());
        EXPECT_EQ(results->focused(), static_cast<game::SettlementWindow*>(results->m_StandardGameoverUI.Get()));
    } else {
        // Checked only while the game goes on, so the foul column of a game-over row has no
        // effect; those rows hold false even where the cue ball went down.
        EXPECT_EQ(rules->lastShotFoul(), c.foul);
        // Ball in hand after a foul, anywhere; otherwise straight to aiming.
        EXPECT_EQ(rules->State(), c.foul ? GlobalState::DRAG_WHITEBALL : GlobalState::IDLE);
        EXPECT_TRUE(rules->countdownRunning());
        // The full 30 seconds are still there because the run stops as soon as the new turn is
        // seen, before the countdown has taken anything off.
        EXPECT_FLOAT_EQ(rules->timeLeft(), 30.0f);
    }
}

// The row names become part of the test names, so each must be unique and keep to letters, digits
// and underscores, or GoogleTest refuses the suite.
INSTANTIATE_TEST_SUITE_P(Cases, EightBallRules, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EightBallStart, BreakerDrawnNamedAndStartsWithBallInHand) {
    // The seed decides the draw, so the checks hold for whichever player breaks; the breaker is
    // read from the rules and not expected by index.
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        EightBallTable t(game::GameType::AI, seed);
        auto* rules = t.rules();
        ASSERT_NE(rules, nullptr);
        ASSERT_EQ(rules->Players().size(), 2u);
        EXPECT_EQ(rules->turn(), 1);
        EXPECT_EQ(rules->State(), GlobalState::DRAG_WHITEBALL);
        EXPECT_EQ(t.player(0)->displayName(), "你");
        const std::string ai = t.player(1)->displayName();
        // A match at position 0 means the name starts with the prefix. It is asserted because the
        // next line cuts the prefix off by its byte length and std::stoi throws when no digits
        // follow.
        ASSERT_EQ(ai.rfind("玩家 ", 0), 0u) << ai;
        const int number = std::stoi(ai.substr(std::string("玩家 ").size()));
        EXPECT_GE(number, 1000);
        EXPECT_LT(number, 100000);
        // The first message names the breaker.
        ASSERT_FALSE(t.messages.empty());
        const std::string breaker = rules->CurrentPlayer()->WrappedName();
        EXPECT_EQ(t.messages.front(),
                  game::OrvLocalizationConfiguration::GetFormatValue(game::TextId::EightBallBreaker, {breaker}));
    }
}

// Two people at one device are told apart by seat; against the computer the person is "你" and a
// ladder opponent plays under its own name.
TEST(EightBallStart, PlayersAreNamedByWhoSitsAtTheTable) {
    game::BattleInfo ladder;
    ladder.id = 4;
    ladder.name = "莉莉";
    struct Case {
        const char* what;
        game::GameType type;
        bool withLadderOpponent;
        std::string first, second;
    };
    // The localization table's texts for the seats.
    const Case cases[] = {
        {"two people", game::GameType::Standard, false, "玩家1", "玩家2"},
        {"two people, a ladder opponent left from an earlier battle", game::GameType::Standard, true, "玩家1", "玩家2"},
        {"against a ladder opponent", game::GameType::AI, true, "你", "莉莉"},
    };
    // The second row sets a ladder opponent and still expects the seat names: a two-person game
    // must ignore a choice that is there only for games against the computer.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EightBallTable t(c.type, 7, [&] {
            if (c.withLadderOpponent) game::AIPlayer::UseOpponent(ladder);
        });
        EXPECT_EQ(t.player(0)->displayName(), c.first);
        EXPECT_EQ(t.player(1)->displayName(), c.second);
        EXPECT_EQ(t.player(1)->playerName->text(), c.second) << "the panel's label shows it too";
    }
}

// The rule messages of a two-person game say who fouled and who is on.
TEST(EightBallStart, MessagesOfATwoPersonGameNameEachPlayer) {
    // Player 0 hits its own ball 1 and then pots the cue ball, so the foul message must name the
    // first seat and the turn message the second.
    EightBallTable t;
    t.LayoutIds({1, 9});
    t.Position(2, SOLID, STRIPE);
    using game::TableReport;
    TableReport::Raise(TableReport::Type::BallFired, t.pools()->CueBall());
    TableReport::Raise(TableReport::Type::WhiteBallHitBall, t.pools()->Ball(1));
    TableReport::Raise(TableReport::Type::PotBall, t.pools()->Ball(0), game::TopLeft);
    ASSERT_TRUE(t.hw.RunUntil([&] { return t.rules()->turn() > 2; }, 60 * 35));
    t.hw.RunSeconds(3.5f);  // the turn passes a moment after the foul
    using game::OrvLocalizationConfiguration;
    const std::vector<std::string> want = {
        OrvLocalizationConfiguration::GetFormatValue(game::TextId::EightBallFoulCueBallPotted, {"' 玩家1 '"}),
        OrvLocalizationConfiguration::GetFormatValue(game::TextId::EightBallTurnPasses, {"' 玩家2 '"}),
    };
    // Looks for each text anywhere in the list, so further messages or another order do not fail
    // the test.
    for (const std::string& m : want)
        EXPECT_NE(std::find(t.messages.begin(), t.messages.end(), m), t.messages.end()) << m;
    // "你" is how the person is named against the computer; with two people at the device it would
    // not tell them apart, so no message may contain it.
    for (const std::string& m : t.messages) EXPECT_EQ(m.find("你"), std::string::npos) << m;
}

TEST(EightBallStart, CurrentPlayerGroupFeedsTheCueMarker) {
    EightBallTable t;
    t.LayoutIds({1, 9});
    t.Position(2, STRIPE, SOLID);
    // Asserted first because calling an empty hook would throw instead of failing the test
    // cleanly.
    ASSERT_TRUE(game::BattleHooks::currentPlayerGroup);
    EXPECT_EQ(game::BattleHooks::currentPlayerGroup(), STRIPE);
    // Only the index changes here, so the hook has to look up the current player at each call; a
    // group remembered from the start of the turn would still give STRIPE.
    t.rules()->SetCurPlayerIndex(1);
    EXPECT_EQ(game::BattleHooks::currentPlayerGroup(), SOLID);
}

TEST(EightBallClock, RunsOutDuringAimingAndGivesOpponentBallInHand) {
    EightBallTable t;
    t.LayoutIds({1, 9});
    t.Position(2, SOLID, STRIPE);
    t.hw.RunSeconds(29.5f);
    EXPECT_EQ(t.rules()->turn(), 2);
    // The value is the share of the countdown left: 0.5 of 30 seconds is about 0.017. The
    // tolerance of 0.01 allows for 0.3 seconds either way.
    EXPECT_NEAR(t.player(0)->countdownValue(), 0.5f / 30.0f, 0.01f);
    // Goes half a second past the end of the countdown. No ball was struck, so the change of turn
    // can come only from the clock.
    t.hw.RunSeconds(1.0f);
    EXPECT_EQ(t.rules()->turn(), 3);
    EXPECT_EQ(t.rules()->CurPlayerIndex(), 1);
    EXPECT_EQ(t.rules()->State(), GlobalState::DRAG_WHITEBALL);
}

TEST(EightBallClock, StopsAtTheShot) {
    EightBallTable t;
    t.LayoutIds({1, 9});
    t.Position(2, SOLID, STRIPE);
    // Calls the rules' handler directly and takes no step afterwards, so the countdown must stop
    // within the call itself.
    t.rules()->OnBallFired();
    EXPECT_FALSE(t.rules()->countdownRunning());
}

}  // namespace
