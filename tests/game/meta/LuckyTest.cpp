/*
 * Checks the prize wheel's rules without drawing it: the weighted draw in ProbConfig, the angle at
 * which the wheel stops, and the supply of spins in LuckyConfig. TakeSpin uses a free spin first,
 * then an extra one, and otherwise answers with a video offer or the video itself. Confirming a
 * prize then decides between a cool-down and a new offer. LuckyConfig and MetaClock are static, so
 * the fixture sets a known configuration and a fixed time and clears both afterwards.
 */
#include <gtest/gtest.h>

#include "game/core/ConstantData.h"
#include "game/core/StoredSettings.h"
#include "game/meta/ItemInfoMgr.h"
#include "game/meta/LuckyConfig.h"
#include "game/meta/MetaClock.h"
#include "game/meta/ProbConfig.h"
#include "tests/support/HeadlessWorld.h"

using namespace game;

namespace {

ProbInfo Row(int id, int prob) { return {id, 5, id * 10, prob}; }

TEST(ProbConfig, EachDrawFallsInTheBandOfItsRowByWeight) {
    const ProbConfig cfg({Row(1, 1), Row(2, 1), Row(3, 2)});
    ASSERT_EQ(cfg.totalProb(), 4);
    // Weights 1, 1 and 2 split the draws 0 to 3 into bands: 0 is row 1, 1 is row 2, and 2 and 3
    // are row 3. A draw equal to the total, 4, is outside them all.
    const int expected[] = {1, 2, 3, 3};
    for (int r = 0; r < 4; ++r) {
        auto row = cfg.ItemFor(r);
        ASSERT_TRUE(row) << r;
        EXPECT_EQ(row->id, expected[r]) << "r = " << r;
    }
    EXPECT_FALSE(cfg.ItemFor(4));
}

TEST(ProbConfig, WeightlessRowsAreNeverDrawnAndAnEmptyTableGivesNothing) {
    const ProbConfig cfg({Row(1, 0), Row(2, 3), Row(3, 0)});
    // Repeated because the draw is random; one call could miss a weightless row that is wrongly in
    // reach.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(cfg.GetItem()->id, 2);
    EXPECT_FALSE(ProbConfig().GetItem());
    EXPECT_FALSE(ProbConfig({Row(1, 0)}).GetItem());
}

TEST(LuckyWheel, TheTargetAngleStopsThePrizeSegmentUnderThePointer) {
    // Segment 3 has its middle at 3 * 36 - 18 = 90 degrees, and ten full turns take off 3600,
    // giving -3510.
    EXPECT_FLOAT_EQ(LuckyConfig::TargetAngle(3, 10), -3510.0f);
    // Every segment ends mid-way through its own 36 degrees, whatever the turns.
    for (int id = 1; id <= 10; ++id)
        for (int turns : {9, 10, 11}) {
            const float a = LuckyConfig::TargetAngle(id, turns);
            // Adding the whole turns back leaves just the angle inside one turn.
            const float within = a + turns * 360.0f;
            EXPECT_FLOAT_EQ(within, id * 36.0f - 18.0f);
        }
}

class Spins : public ::testing::Test {
protected:
    void SetUp() override {
        ConstantData::ResetForTests();
        LuckyConfig::ResetForTests();
        CommonConfigInfo common;
        // One free spin a day, and one extra spin per video, so each source runs out after a
        // single use. The span is in seconds.
        common.dayFreeDrawCount = 1;
        common.addDrawCountSpan = 1800;
        common.addDrawCountVal = 1;
        std::vector<ProbInfo> rows;
        for (int id = 1; id <= 10; ++id) rows.push_back(Row(id, 1));
        LuckyConfig::SetForTests(rows, common);
        // A fixed clock lets the cool-down be compared exactly, with no drift between the calls.
        MetaClock::SetForTests(1'800'000'000);
    }
    void TearDown() override {
        LuckyConfig::ResetForTests();
        ConstantData::ResetForTests();
        MetaClock::SetForTests(std::nullopt);
    }
    testsupport::TempDataDir dir;
};

TEST_F(Spins, AfterTheFreeSpinAVideoIsOfferedFirstThenPlayedAndBuysOneSpin) {
    ASSERT_EQ(ConstantData::extraDrawCount(), -1) << "never stored";
    EXPECT_EQ(LuckyConfig::TotalDrawCount(), 1) << "extra draws never stored count as none, not as -1";
    EXPECT_EQ(LuckyConfig::TakeSpin(), LuckyConfig::SpinSource::Free);
    EXPECT_EQ(LuckyConfig::FreeDrawsUsedToday(), 1);
    EXPECT_EQ(LuckyConfig::TotalDrawCount(), 0);
    EXPECT_EQ(LuckyConfig::TakeSpin(), LuckyConfig::SpinSource::OfferVideo);
    // With this flag set, the next request skips the offer and goes straight to the video.
    LuckyConfig::bLastClickClose = true;
    EXPECT_EQ(LuckyConfig::TakeSpin(), LuckyConfig::SpinSource::PlayVideo);

    int spins = 0;
    // The watched video both adds the extra spin and raises this event; the count is still 1
    // afterwards, so the event alone does not spend it.
    LuckyConfig::onDrawVideoSpin.Add(this, [&] { ++spins; });
    LuckyConfig::OnDrawVideoWatched();
    EXPECT_EQ(spins, 1);
    EXPECT_EQ(ConstantData::extraDrawCount(), 1) << "the first video buys its full count, not count - 1";
    EXPECT_EQ(LuckyConfig::TakeSpin(), LuckyConfig::SpinSource::Extra);
    EXPECT_EQ(ConstantData::extraDrawCount(), 0);
    EXPECT_EQ(StoredSettings::Get(StoredKeys::ExtraDrawCount), 0);
    // The video's moment is kept in memory only.
    EXPECT_FALSE(StoredSettings::Has(StoredKeys::LastDrawVideoTime));
    EXPECT_GT(LuckyConfig::lastDrawVideoTime(), 0);
}

TEST_F(Spins, ConfirmingTheLastFreePrizeWithoutAVideoStartsTheStoredCoolDown) {
    LuckyConfig::TakeSpin();
    const auto after = LuckyConfig::OnPrizeConfirmed();
    EXPECT_TRUE(after.cooldownStarted);
    EXPECT_FALSE(after.reopenOffer);
    EXPECT_TRUE(StoredSettings::Has(StoredKeys::LastDrawVideoTime));
    // The full wait is the span of 1800 plus one second, so it reads 1801 while the clock stands
    // still and 0 once the clock has moved by 1801.
    EXPECT_DOUBLE_EQ(LuckyConfig::GetDrawDateTimeSpan(), 1801.0);
    MetaClock::SetForTests(1'800'000'000 + 1801);
    EXPECT_DOUBLE_EQ(LuckyConfig::GetDrawDateTimeSpan(), 0.0);

    // A later run reads the moment back from the store.
    const int64_t stored = LuckyConfig::lastDrawVideoTime();
    // Clears the moment held in memory, so the next read has to come from the store.
    LuckyConfig::ResetForTests();
    EXPECT_EQ(LuckyConfig::lastDrawVideoTime(), stored);
}

TEST_F(Spins, PastTheFirstDayAReadyVideoReopensTheOfferInsteadOfACoolDown) {
    // The stored first opening lies years before the fixed clock, so this is past the first day.
    // Together with the ready video below, that turns the cool-down into a new offer.
    StoredSettings::Set(StoredKeys::FirstOpenTime, "2020-01-01 10:00:00");
    LuckyConfig::videoReadySlot = [] { return true; };
    LuckyConfig::TakeSpin();
    const auto after = LuckyConfig::OnPrizeConfirmed();
    EXPECT_FALSE(after.cooldownStarted);
    EXPECT_FALSE(after.showArrow);
    EXPECT_TRUE(after.reopenOffer);
}

TEST_F(Spins, TheDayRecordsCountIsUsedWhenConnectedAndTheOwnCountResetsDaily) {
    LuckyConfig::TakeSpin();
    LuckyConfig::ResetDaily();
    EXPECT_EQ(LuckyConfig::FreeDrawsUsedToday(), 0);
    int dayRecord = 1;
    // Once these two slots are set, the used count is read from and added to dayRecord. Its value
    // of 1 uses up the free spin even though the wheel's own count was just reset to 0.
    LuckyConfig::freeDrawsUsedSlot = [&] { return dayRecord; };
    LuckyConfig::countFreeDrawSlot = [&] { ++dayRecord; };
    EXPECT_EQ(LuckyConfig::TakeSpin(), LuckyConfig::SpinSource::OfferVideo);
    // Clearing the outside record frees a spin again, and taking it counts there: 0 becomes 1.
    dayRecord = 0;
    EXPECT_EQ(LuckyConfig::TakeSpin(), LuckyConfig::SpinSource::Free);
    EXPECT_EQ(dayRecord, 1);
}

}  // namespace
