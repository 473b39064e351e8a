/*
 * Checks how a player's ball list and icon row are filled from the table by UpdateBallIcon. Each
 * test lays out a few balls, sets the target groups, pots balls directly and calls the update
 * again, because the list and the icons are compared only after such a call. The cases cover both
 * panels' directions, the announcement, the change to the black ball and the open table.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/config/OrvLocalizationConfiguration.h"
#include "game/config/TextIds.h"
#include "tests/game/rules/EightBallTable.h"

using game::BallType;
using testsupport::EightBallTable;

namespace {

std::vector<int> Ids(const game::BasePlayer* p) {
    std::vector<int> out;
    for (const auto& h : p->BallsList()) out.push_back(h.Get()->GetBallID());
    return out;
}

// The icons in a player's slot row, in order, by name (the ball's id).
std::vector<std::string> Icons(const game::BasePlayer* p) {
    std::vector<std::string> out;
    // Hidden children are skipped, so this gives the visible row; the order is that of the
    // children, not of their places on screen.
    for (engine::Transform* c : p->m_SlotsRoot.Get()->children())
        if (c->gameObject()->activeSelf()) out.push_back(c->gameObject()->name());
    return out;
}

// The icon must be in the row, as the search result is used without a check.
float IconX(const game::BasePlayer* p, const std::string& id) {
    return p->m_SlotsRoot.Get()->Find(id)->position().x;
}

// Player 0 is a person, player 1 the computer.
TEST(BasePlayerBallIcons, RefillsFromTheTableAndAnnouncesOnlyForAPerson) {
    EightBallTable t(game::GameType::AI);
    t.LayoutIds({2, 5, 9, 12});
    // Drops what the battle showed while it was starting, so the count below covers only the
    // updates.
    t.messages.clear();
    t.player(0)->SetTargetBallType(BallType::SOLID);
    t.player(1)->SetTargetBallType(BallType::STRIPE);
    t.player(0)->UpdateBallIcon();
    t.player(1)->UpdateBallIcon();
    EXPECT_EQ(Ids(t.player(0)), (std::vector<int>{2, 5}));
    EXPECT_EQ(Ids(t.player(1)), (std::vector<int>{9, 12}));
    EXPECT_EQ(Icons(t.player(0)), (std::vector<std::string>{"2", "5"}));
    EXPECT_EQ(Icons(t.player(1)), (std::vector<std::string>{"9", "12"}));
    // Positions are read after a frame, when the row has been laid out.
    t.hw.Step();
    EXPECT_GT(IconX(t.player(0), "5"), IconX(t.player(0), "2")) << "the left panel's row runs from its left edge";
    EXPECT_LT(IconX(t.player(1), "12"), IconX(t.player(1), "9")) << "the right panel's row runs from its right edge";
    // A potted ball's icon leaves the row and the next one takes its place.
    const float first = IconX(t.player(0), "2");
    t.pools()->Ball(2)->Potted(game::TopLeft);
    t.player(0)->UpdateBallIcon();
    EXPECT_EQ(Icons(t.player(0)), (std::vector<std::string>{"5"}));
    t.hw.Step();
    EXPECT_FLOAT_EQ(IconX(t.player(0), "5"), first);
    // childCount includes hidden children, so 1 means that the potted ball's icon has left the row
    // and is not just switched off.
    EXPECT_EQ(t.player(0)->m_SlotsRoot.Get()->childCount(), 1);
    // Three updates have run by now, two for the person and one for the computer, yet only the
    // first filling of the person's list was announced.
    ASSERT_EQ(t.messages.size(), 1u);
    EXPECT_EQ(t.messages[0], game::OrvLocalizationConfiguration::GetFormatValue(
                                 game::TextId::EightBallGroupSolids, {t.player(0)->WrappedName()}));
    // A second call with the list still full says nothing again.
    t.player(0)->UpdateBallIcon();
    EXPECT_EQ(t.messages.size(), 1u);
}

TEST(BasePlayerBallIcons, ClearedGroupTurnsToTheBlackThenStaysEmpty) {
    EightBallTable t;
    t.LayoutIds({3, 8});
    game::BasePlayer* p = t.player(0);
    p->SetTargetBallType(BallType::SOLID);
    p->UpdateBallIcon();
    ASSERT_EQ(Ids(p), (std::vector<int>{3}));
    // The last solid is gone, so the same update that finds the group empty must both switch the
    // target and list ball 8.
    t.pools()->Ball(3)->Potted(game::TopLeft);
    p->UpdateBallIcon();
    EXPECT_EQ(p->TargetBallType(), BallType::BLACK);
    EXPECT_EQ(Ids(p), (std::vector<int>{8}));
    EXPECT_EQ(Icons(p), (std::vector<std::string>{"8"}));
    t.pools()->Ball(8)->Potted(game::TopLeft);
    p->UpdateBallIcon();
    EXPECT_EQ(p->TargetBallType(), BallType::BLACK);
    EXPECT_TRUE(p->BallsList().empty());
}

TEST(BasePlayerBallIcons, OpenTableDoesNothing) {
    EightBallTable t;
    // One ball of each group lies on the table, so the empty list comes from the missing group and
    // not from a lack of balls.
    t.LayoutIds({1, 9});
    t.player(0)->SetTargetBallType(BallType::NONE);
    t.player(0)->UpdateBallIcon();
    EXPECT_TRUE(t.player(0)->BallsList().empty());
}

}  // namespace
