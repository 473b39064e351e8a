/*
 * Checks how won levels turn into achievement progress, how that progress is stored and read back,
 * and when a prize is waiting. The fixture hands a small table of its own to AchieveRecords, and
 * the tests drive the shared records through Mark, Add and TakeReward, directly or by way of the
 * battle hook. Progress lives in static state and in the store, so both ends of a test reset it.
 */
#include <gtest/gtest.h>

#include "game/core/ConstantData.h"
#include "game/core/StoredSettings.h"
#include "game/meta/AchieveRecords.h"
#include "game/rules/BattleHooks.h"
#include "tests/support/HeadlessWorld.h"

using namespace game;

namespace {

// The chip prize is fixed at 100. An item prize of one piece is added only for an item id above 0,
// so leaving out the last argument makes a chips-only row.
AchieveInfo Achieve(int id, const std::string& level, AchieveType type, int goal, int prizeItemId = 0) {
    AchieveInfo a;
    a.id = id;
    a.name = "a" + std::to_string(id);
    a.level = level;
    a.type = type;
    a.goal = goal;
    a.prizeChips = 100;
    a.prizeItemId = prizeItemId;
    a.prizeItemCount = prizeItemId > 0 ? 1 : 0;
    return a;
}

class Achievements : public ::testing::Test {
protected:
    void SetUp() override {
        ConstantData::ResetForTests();
        for (const AchieveInfo& a : {Achieve(7, "2-4", AchieveType::Finish, 1, 2), Achieve(3, "1-3", AchieveType::FinishWithTriangularPole, 1),
                                     Achieve(4, "1-3", AchieveType::Finish, 2, 3), Achieve(9, "1-10", AchieveType::Finish, 3),
                                     Achieve(5, "1-3", AchieveType::Finish, 5)})
            table.Add(a.id, a);
        // The records get the address of this member, not a copy made here, so TearDown has to
        // take it back before the fixture is destroyed.
        AchieveRecords::SetTableForTests(&table);
    }
    void TearDown() override {
        AchieveRecords::SetTableForTests(nullptr);
        ConstantData::ResetForTests();
    }
    testsupport::TempDataDir dir;
    AchieveConfiguration::AchieveDictionary table;
};

TEST_F(Achievements, AWinCreditsOnlyTheFirstMatchingRowInTableOrder) {
    AchieveRecords& r = AchieveRecords::Shared();
    // The second argument combines the kinds of win: 1 is an ordinary finish, 2 the first-shot
    // one, 3 both. Rows 3, 4 and 5 all match level 1-3, and row 3 comes first.
    r.Mark("1-3", 3, 1);  // won with the first shot: both kinds
    EXPECT_EQ(r[3], 1);
    EXPECT_EQ(r[4], 0) << "a second match is not credited";
    r.Mark("1-3", 1, 1);  // an ordinary win skips the first-shot achievement
    EXPECT_EQ(r[3], 1);
    EXPECT_EQ(r[4], 1);
    EXPECT_EQ(r[5], 0);
    r.Mark("9-9", 3, 1);
    // Two entries, 3 and 4: neither the unknown level nor reading r[5] adds one.
    EXPECT_EQ(r.achieveRecords.size(), 2u);
}

TEST_F(Achievements, ProgressStopsAtTheGoalAndUnknownIdsAreRefused) {
    AchieveRecords& r = AchieveRecords::Shared();
    // Five wins against a goal of 3 stop at 3, and adding 10 at once is cut in the same way.
    for (int i = 0; i < 5; ++i) r.Mark("1-10", 1, 1);
    EXPECT_EQ(r[9], 3);
    r.Add(9, 10);
    EXPECT_EQ(r[9], 3);
    EXPECT_FALSE(r.Add(42, 1));
    EXPECT_FALSE(r.achieveRecords.Contains(42));
}

TEST_F(Achievements, TheStoredFormListsBothMapsAndReadsBack) {
    AchieveRecords& r = AchieveRecords::Shared();
    r.Mark("1-3", 2, 1);
    r.TakeReward(3);
    EXPECT_EQ(StoredSettings::Get(StoredKeys::AchieveRecords),
              R"({"achieveRecordsList":[{"Key":3,"Value":1}],"achieveTakenRewardList":[{"Key":3,"Value":true}]})");
    // The reset drops the shared records, so the next Shared() has to read the store; r must not
    // be used past this point. Mark and TakeReward had saved by themselves.
    ConstantData::ResetForTests();
    AchieveRecords& again = AchieveRecords::Shared();
    EXPECT_EQ(again[3], 1);
    EXPECT_TRUE(again.IsTakenReward(3));
    EXPECT_FALSE(again.IsTakenReward(4));
}

TEST_F(Achievements, DamagedStoredTextLeavesTheRecordsEmptyAndIsKeptAside) {
    // The text is stored before the first Shared() of the test, because that call does the
    // loading.
    StoredSettings::Set(StoredKeys::AchieveRecords, "{not json");
    AchieveRecords& r = AchieveRecords::Shared();
    EXPECT_TRUE(r.achieveRecords.empty());
    EXPECT_EQ(StoredSettings::Get(JsonKey{"AchieveRecords.damaged"}), "{not json");
}

TEST_F(Achievements, TheBadgeNeedsAReachedItemPrizeNotYetTaken) {
    AchieveRecords& r = AchieveRecords::Shared();
    // Row 3 reaches its goal of 1 but has no item prize; row 4 has one and needs a count of 2.
    r.Mark("1-3", 2, 1);  // reached, chips only
    EXPECT_FALSE(r.HasRewardToTake());
    r.Add(4, 1);  // half way to an item prize
    EXPECT_FALSE(r.HasRewardToTake());
    r.Add(4, 1);
    EXPECT_TRUE(r.HasRewardToTake());
    r.TakeReward(4);
    EXPECT_FALSE(r.HasRewardToTake());
}

TEST_F(Achievements, ThePanelOrderIsByChapterThenLevelNumberNotByText) {
    const auto sorted = SortedAchievements(table);
    std::vector<int> ids;
    for (const auto& a : sorted) ids.push_back(a.id);
    // "1-10" sorts before "1-3" as text, but by number level 10 follows level 3, so id 9 comes
    // after 3, 4 and 5. Those three share a level and stand in id order.
    EXPECT_EQ(ids, (std::vector<int>{3, 4, 5, 9, 7}));
}

TEST_F(Achievements, AMissionWinReachesTheRecordThroughTheBattleHook) {
    testsupport::HeadlessWorld hw;
    AchieveRecords::ListenToBattle();
    AchieveRecords::ListenToBattle();  // once per battle: listening again does not count twice
    BattleHooks::markAchievement("2-4", 1, 1);
    EXPECT_EQ(AchieveRecords::Shared()[7], 1);
    // The hooks are static, so a listener left in place would still be called by later tests.
    BattleHooks::ClearAll();
}

}  // namespace
