// The ladder's opponents as the battle takes them: aim error, shot choice, name and prize.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "game/ai/AIPlayer.h"
#include "game/config/BattleInfo.h"
#include "game/config/Utils.h"
#include "game/ui/TopMenuStandard.h"
#include "tests/game/rules/EightBallTable.h"

using game::AIPlayer;
using game::BattleInfo;
using testsupport::EightBallTable;

namespace {

class Opponents : public ::testing::Test {
protected:
    void SetUp() override { AIPlayer::ResetSettings(); }
    void TearDown() override { AIPlayer::ResetSettings(); }
    testsupport::TempDataDir data;
};

// Every row of the shipped ladder: the first three draw their aim error from 0.02, 0.03 and 0.04,
// the others aim with their row's degree; kick and bank shots as the row says.
TEST_F(Opponents, EachRowSetsTheAISettingsAsTheLadderDoes) {
    const auto rows = game::Utils::LoadXML<BattleInfo>("Cfg/Battle");
    ASSERT_GE(rows.size(), 4u);
    for (const BattleInfo& row : rows) {
        SCOPED_TRACE(row.name);
        std::set<int> drawn;
        for (int i = 0; i < 40; ++i) {
            AIPlayer::UseOpponent(row);
            const float d = AIPlayer::degreeOffset;
            if (row.id < 3) {
                const int hundredths = static_cast<int>(std::lround(d * 100.0f));
                EXPECT_NEAR(d, hundredths / 100.0f, 1e-6f);
                EXPECT_TRUE(hundredths >= 2 && hundredths <= 4) << d;
                drawn.insert(hundredths);
            } else {
                EXPECT_FLOAT_EQ(d, row.degree);
            }
        }
        if (row.id < 3) {
            EXPECT_EQ(drawn.size(), 3u) << "all three errors come up";
        }
        EXPECT_EQ(AIPlayer::canReboundHit.Get(), row.hookBall);
        EXPECT_EQ(AIPlayer::canReboundPocket.Get(), row.canReboundInBag);
        const std::optional<BattleInfo>& chosen = AIPlayer::curBattleInfo;
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(chosen->id, row.id);
        EXPECT_EQ(chosen->chips, row.chips);
        EXPECT_EQ(chosen->fee, row.fee);
    }
}

TEST_F(Opponents, FindsARowByIdAndNothingForAnUnknownOne) {
    const auto second = AIPlayer::FindOpponent(1);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->id, 1);
    EXPECT_FALSE(second->name.empty());
    EXPECT_FALSE(AIPlayer::FindOpponent(99).has_value());
    EXPECT_FALSE(AIPlayer::FindOpponent(-1).has_value());
}

// A battle against a ladder opponent: the computer aims with the row's error (not the class default
// of 10 world units), plays under the row's name, and the top menu shows the prize.
TEST_F(Opponents, TheBattleAgainstAnOpponentPlaysItsSettings) {
    const auto row = AIPlayer::FindOpponent(5);
    ASSERT_TRUE(row.has_value());
    EightBallTable t(game::GameType::AI, 11, [&] { AIPlayer::UseOpponent(*row); });
    auto* ai = dynamic_cast<AIPlayer*>(t.player(1));
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->displayName(), row->name);
    auto* menu = ai->gameObject()->GetComponentInParent<game::TopMenuStandard>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->ChipPrize(), row->chips);

    t.LayoutIds({1, 9, 10});
    t.Position(2, game::BallType::SOLID, game::BallType::STRIPE);
    t.rules()->SetCurPlayerIndex(1);
    ai->Begin();
    EXPECT_FLOAT_EQ(ai->m_Deviation, row->degree);
}

}  // namespace
