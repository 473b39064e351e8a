/*
 * Checks two small stores of numbers: the counters that last for a day, and the settings table
 * whose columns pack several pairs into one text. The counter tests move a clock by hand and
 * imitate new starts of the app; the table tests feed short XML texts to the parser and look at
 * the static lists it fills.
 */
#include <gtest/gtest.h>

#include "engine/io/KeyValueStore.h"
#include "game/core/StoredSettings.h"
#include "game/meta/CommonConfig.h"
#include "game/meta/DayRecord.h"
#include "game/meta/MetaClock.h"
#include "tests/support/HeadlessWorld.h"

using namespace game;

namespace {

class DayRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        DayRecord::ResetForTests();
        MetaClock::SetForTests(m_now);
    }
    void TearDown() override {
        DayRecord::ResetForTests();
        MetaClock::SetForTests(std::nullopt);
    }
    // A start of the app: a new record, loaded from the store.
    DayRecord& Restart() {
        // Both the record and the open store are dropped, so Load reads what was really saved.
        // Load also starts the 24 hours from the clock's present time, so set the clock before
        // calling this.
        DayRecord::ResetForTests();
        engine::KeyValueStore::ResetInstance();
        DayRecord& r = DayRecord::instance();
        r.Load();
        return r;
    }
    void Advance(std::time_t seconds) {
        m_now += seconds;
        MetaClock::SetForTests(m_now);
    }
    testsupport::TempDataDir dir;
    std::time_t m_now = 1'800'000'000;
};

TEST_F(DayRecordTest, ACountIsTodaysForADayFromTheLaunchThatLoadedIt) {
    DayRecord::instance().TodayAdd(DayRecordKey::FREE_DRAW, 1);
    EXPECT_EQ(StoredSettings::Get(StoredKeys::DayRecord), R"({"values":[1]})");
    Advance((20 * 3600));  // the next calendar day, the app started again
    DayRecord& r = Restart();
    // The launch was at hour 20, so hour 43 is 23 hours into it and the count holds, though it was
    // made 43 hours ago. Two hours later it is 25 hours old and reads 0.
    Advance((23 * 3600));
    EXPECT_EQ(r.TodayGet(DayRecordKey::FREE_DRAW), 1) << "still within 24 hours of the launch";
    Advance((2 * 3600));
    EXPECT_EQ(r.TodayGet(DayRecordKey::FREE_DRAW), 0);
    // Adding after the day has run out starts from 0, so the result is 2 and not 3.
    r.TodayAdd(DayRecordKey::FREE_DRAW, 2);
    EXPECT_EQ(Restart().TodayGet(DayRecordKey::FREE_DRAW), 2);
    Advance(-(3 * 3600));  // a clock set back by hours is still today
    EXPECT_EQ(DayRecord::instance().TodayGet(DayRecordKey::FREE_DRAW), 2);

    // Text that cannot be read counts as no record at all.
    StoredSettings::Set(StoredKeys::DayRecord, "not json");
    EXPECT_EQ(Restart().TodayGet(DayRecordKey::FREE_DRAW), 0);
}

TEST(CommonConfigTest, ThePackedColumnsUnpackAndAMalformedPairIsAnError) {
    const auto table = [](const std::string& stage, const std::string& rate) {
        return "<Commons><Common><id>1</id><videoPowerReward>5</videoPowerReward><rankStage>" + stage +
               "</rankStage><rateItems>" + rate + "</rateItems></Common><Common><id>2</id><videoPowerReward>9</videoPowerReward></Common></Commons>";
    };
    // A colon parts the pairs and an underscore the two numbers inside a pair. The second row
    // leaves both columns out and still loads.
    ASSERT_TRUE(CommonConfig::LoadText(table("2000_6:8000_20", "5_500")));
    EXPECT_EQ(CommonConfig::CommonCfgInfo.videoPowerReward, 5) << "the first row";
    EXPECT_EQ(CommonConfig::rankStages, (std::vector<CommonConfig::RankStage>{{2000, 6}, {8000, 20}}));
    EXPECT_EQ(CommonConfig::ratePrizeItems, (std::vector<CommonConfig::PrizeItem>{{5, 500}}));
    // Empty columns are valid and also clear the lists left by the load before.
    ASSERT_TRUE(CommonConfig::LoadText(table("", "")));
    EXPECT_TRUE(CommonConfig::rankStages.empty());
    // One bad pair fails the whole load, whether its second number is absent, as in "8000", or not
    // a number, as in "5_x". A table without rows fails too.
    EXPECT_FALSE(CommonConfig::LoadText(table("2000_6:8000", "5_500")));
    EXPECT_FALSE(CommonConfig::LoadText(table("1_1", "5_x")));
    EXPECT_FALSE(CommonConfig::LoadText("<Commons></Commons>"));
    // Loading the shipped table last also replaces the made-up values in the static settings
    // before other tests run.
    EXPECT_TRUE(CommonConfig::Load()) << "the shipped table";
}

}  // namespace
