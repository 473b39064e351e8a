/*
 * Checks the star activity: how far its bar is filled, how long its period still runs, and what
 * taking a prize grants. Stars come from the mission records, the time from a clock the tests set,
 * and the prizes and items from small tables made here, so each expected number can be worked out
 * by hand. The start of the period and the taken prizes go through the store, which the fixture
 * gives a directory of its own.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/core/ConstantData.h"
#include "game/core/LocalDateTime.h"
#include "game/core/StoredSettings.h"
#include "game/meta/ActivityManager.h"
#include "game/meta/ItemInfoMgr.h"
#include "game/meta/ItemMgr.h"
#include "game/meta/MetaClock.h"
#include "game/storage/MissionRecords.h"
#include "tests/support/HeadlessWorld.h"

using namespace game;

namespace {

// The items text lists pieces as id_count separated by commas: "2_3,4_1" is three of item 2 and
// one of item 4. The star value is the number needed, and the percent is the bar's fill at that
// node.
ActivityPrize Prize(int id, int star, std::string items, float percent) { return {id, star, std::move(items), percent}; }

ItemInfo Kept(int id, ItemType type = ItemType::Strength) {
    ItemInfo i;
    i.id = id;
    i.name = "item" + std::to_string(id);
    i.type = static_cast<int>(type);
    return i;
}

class Activity : public ::testing::Test {
protected:
    void SetUp() override {
        ConstantData::ResetForTests();
        ItemMgr::ResetForTests();
        // This has to follow the reset of ConstantData, or the empty records would not be the ones
        // in use.
        ConstantData::SetMissionRecords(std::make_shared<MissionRecords>());
        StoredSettings::Set(StoredKeys::FirstOpenTime, "2020-01-01 00:00:00");  // no starter pack
        // Item 8 is the one cue in the table, and it is the item that comes along with each prize
        // taken below.
        ItemInfoMgr::SetInfosForTests({Kept(2), Kept(4), Kept(8, ItemType::Cue)});
        MetaClock::SetForTests(1'800'000'000);
    }
    void TearDown() override {
        ActivityManager::ResetForTests();
        ItemMgr::ResetForTests();
        ConstantData::ResetForTests();
        MetaClock::SetForTests(std::nullopt);
    }
    static void Stars(int n) { ConstantData::missionRecords()->Record("1-1", n, 0); }
    testsupport::TempDataDir dir;
};

TEST_F(Activity, TheBarFillsBetweenTheNodesAndStopsAtTheLast) {
    ActivityManager::SetPrizesForTests({Prize(1, 10, "2_1", 0.2f), Prize(2, 30, "2_1", 0.6f)});
    const ActivityManager& m = ActivityManager::instance();
    struct Case {
        int stars;
        float fill;
    } cases[] = {{0, 0.0f}, {5, 0.1f}, {10, 0.2f}, {20, 0.4f}, {30, 0.6f}, {40, 0.6f}};
    // The fill is linear between neighbouring nodes, starting from 0 stars and 0. With 20 stars it
    // is half way from 10 to 30, so 0.2 + 0.5 * 0.4 = 0.4; with 40 it stays at the last node's
    // 0.6.
    for (const Case& c : cases) EXPECT_NEAR(m.StarPercentFor(c.stars), c.fill, 1e-6f) << c.stars << " stars";
    Stars(20);
    EXPECT_NEAR(m.GetStarPercent(), 0.4f, 1e-6f);
}

TEST_F(Activity, TheTimeLeftCountsDownFromTheStoredStartAndTheTextShowsItsParts) {
    ActivityManager::SetPrizesForTests({Prize(1, 10, "2_1", 0.2f)});
    ActivityManager& m = ActivityManager::instance();
    EXPECT_EQ(m.GetLeftTime(), ActivityManager::DURATION_TIME) << "no period stored: all of it";
    m.Start();
    EXPECT_EQ(StoredSettings::Get(StoredKeys::StartActivity), LocalDateTime::Format(1'800'000'000));
    // The clock stands 3725 seconds before the end: 3600 + 2 * 60 + 5, which reads as 1h 2m 5s.
    // Zero and negative times shorten to "0s", while 59 seconds still show the zero hours and
    // minutes.
    MetaClock::SetForTests(1'800'000'000 + ActivityManager::DURATION_TIME - 3725);
    EXPECT_EQ(m.GetLeftTime(), 3725);
    EXPECT_EQ(m.GetLeftTimeDesc(), "1h 2m 5s");
    EXPECT_EQ(ActivityManager::LeftTimeText(0), "0s");
    EXPECT_EQ(ActivityManager::LeftTimeText(-60), "0s");
    EXPECT_EQ(ActivityManager::LeftTimeText(59), "0h 0m 59s");
}

TEST_F(Activity, APeriodThatRanOutStartsAgainWhilePrizesRemain) {
    ActivityManager::SetPrizesForTests({Prize(1, 0, "2_1", 0.5f)});
    ActivityManager& m = ActivityManager::instance();
    m.Start();
    MetaClock::SetForTests(1'800'000'000 + ActivityManager::DURATION_TIME);
    m.ReOpen();
    EXPECT_EQ(m.GetLeftTime(), 0) << "just at the end: not yet below 0";
    // One second past the end the time left is -1, and the new period starts from this moment
    // rather than from the old end.
    MetaClock::SetForTests(1'800'000'000 + ActivityManager::DURATION_TIME + 1);
    m.ReOpen();
    EXPECT_EQ(m.GetLeftTime(), ActivityManager::DURATION_TIME);
    m.TakePrize(1);
    // The second period began at DURATION_TIME + 1, so at three durations the time left is 1 -
    // DURATION_TIME. It stays negative because the one prize has been taken.
    MetaClock::SetForTests(1'800'000'000 + 3 * ActivityManager::DURATION_TIME);
    m.ReOpen();
    EXPECT_LT(m.GetLeftTime(), 0) << "every prize taken: no new period";
}

TEST_F(Activity, TakingAPrizeGrantsItsPiecesOnceAndOnlyWhenReached) {
    ActivityManager::SetPrizesForTests({Prize(1, 10, "2_3,4_1", 0.2f), Prize(5, 20, "4", 1.0f), Prize(6, 0, "", 0.1f)});
    ActivityManager& m = ActivityManager::instance();
    Stars(9);
    EXPECT_FALSE(m.CanTakePrize(1));
    // Prize 6 needs no stars, yet it does not count as waiting, because it has no items to give.
    EXPECT_FALSE(m.HavePrize());
    // TakePrize checks the stars itself, so a call made too early changes nothing.
    m.TakePrize(1);
    EXPECT_EQ(ItemMgr::instance().CountOf(2), 0);
    Stars(10);
    EXPECT_TRUE(m.HavePrize());
    m.TakePrize(1);
    EXPECT_EQ(ItemMgr::instance().CountOf(2), 3);
    EXPECT_EQ(ItemMgr::instance().CountOf(4), 1);
    EXPECT_EQ(ItemMgr::instance().CountOf(8), 1) << "and the commemorative cue";
    EXPECT_EQ(StoredSettings::Get(StoredKeys::ActivityPrize, 1), 1);
    m.TakePrize(1);
    EXPECT_EQ(ItemMgr::instance().CountOf(2), 3) << "taken once";
    EXPECT_TRUE(m.IsTakenPrize(1));
    // An unknown id reads as taken.
    EXPECT_TRUE(m.IsTakenPrize(99)) << "no such prize";

    m.TakePrize(6);
    EXPECT_FALSE(m.IsTakenPrize(6)) << "a prize without items cannot be taken";
    Stars(20);
    m.TakePrize(5);
    // Prize 5 brings a second cue, although its own piece "4" has no count and adds nothing to
    // item 4.
    EXPECT_EQ(ItemMgr::instance().CountOf(8), 2);
    EXPECT_EQ(ItemMgr::instance().CountOf(4), 1) << "a piece without a count grants none";
}

TEST(ActivityItems, PiecesReadIdAndCountAndSkipWhatIsNotANumber) {
    const auto pieces = ActivityManager::ParseItems("5_100,x_2,3,2_1");
    // "x_2" is dropped because its id is not a number, while "3" is kept with a count of 0. The
    // size is asserted first since the indexes below rely on it.
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].itemId, 5);
    EXPECT_EQ(pieces[0].count, 100);
    EXPECT_EQ(pieces[1].itemId, 3);
    EXPECT_EQ(pieces[1].count, 0);
    EXPECT_EQ(pieces[2].count, 1);
}

}  // namespace
