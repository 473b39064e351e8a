/*
 * Checks MissionRecords in memory and through its JSON text. A win is stored under a name such as
 * "2-7", and the chapter and level in that name decide how far the chapter is open. Chapter stars
 * are summed over the levels below the open one, so recording a win and opening the next level
 * must stay in step. The later tests read text into a record that already holds data.
 */
#include <gtest/gtest.h>

#include "game/storage/MissionRecords.h"

using namespace game;

namespace {

TEST(MissionRecords, WinningALevelRecordsItAndOpensTheNext) {
    MissionRecords m;
    m.Record("2-1", 3, 900);
    // Winning level 7 opens 8 even though 2 to 6 have no record; those add no stars, so the
    // chapter has 3 + 2 = 5.
    m.Record("2-7", 2, 1500);
    ASSERT_TRUE(m.Records.Find("2-7"));
    // MRecord takes the score first and the stars second, the reverse of Record.
    EXPECT_EQ(*m.Records.Find("2-7"), MRecord(1500, 2));
    EXPECT_EQ(m.GetOpenLevel(2), 8);
    EXPECT_EQ(m.GetChapterStars(2), 5) << "levels 1 to 7 of chapter 2";
    EXPECT_EQ(m.GetTotalStar(), 5);
    EXPECT_EQ(m.GetTotalScore(), 2400);

    // Again with fewer stars (the caller passes the best so far) and a lower score.
    m.Record("2-7", 2, 600);
    EXPECT_EQ(m.GetStar("2-7"), 2);
    EXPECT_EQ(m.GetHighScore("2-7"), 600) << "the score is the last one recorded";
    EXPECT_EQ(m.GetOpenLevel(2), 8);

    // Fills a gap below the open level, so its star counts at once: 5 + 1 = 6.
    m.Record("2-3", 1, 100);
    EXPECT_EQ(m.GetOpenLevel(2), 8) << "an earlier level never lowers the open level";
    EXPECT_EQ(m.GetChapterStars(2), 6);
}

TEST(MissionRecords, UntouchedChapterAndUnknownLevel) {
    MissionRecords m;
    EXPECT_EQ(m.GetOpenLevel(3), 1);
    EXPECT_EQ(m.GetChapterStars(3), 0);
    EXPECT_EQ(m.GetStar("3-1"), 0);
    EXPECT_EQ(m.GetHighScore("3-1"), 0);
    m.RecordOpenLevel(3, 1);
    EXPECT_EQ(m.GetChapterStars(3), 0) << "open level 1: nothing below it";
}

TEST(MissionRecords, LastLevelOfAChapterOpensLevel21) {
    MissionRecords m;
    m.Record("1-20", 3, 2000);
    // Opening 21 is what brings level 20 into the chapter's stars, as the sum stops just below the
    // open level.
    EXPECT_EQ(m.GetOpenLevel(1), 21);
    EXPECT_EQ(m.GetChapterStars(1), 3);
}

TEST(MissionRecords, NameWithoutChapterAndLevelIsKeptButOpensNothing) {
    MissionRecords m;
    m.Record("bonus", 1, 10);
    // The first name has no dash at all, the second has a chapter but no number for the level.
    m.Record("1-x", 1, 10);
    EXPECT_EQ(m.GetStar("bonus"), 1);
    EXPECT_TRUE(m.openLevel.empty());
}

TEST(MissionRecords, ReReadingReplacesTheMapsOfTheSameRecord) {
    MissionRecords stored;
    stored.Record("1-1", 3, 700);
    const std::string text = stored.ToJson();

    MissionRecords m;
    m.Record("1-5", 1, 50);
    m.RecordOpenLevel(4, 1);  // opened by the launch screen, never written
    // Both maps are emptied before they are filled, so level 1-5 and chapter 4 vanish although the
    // text does not mention them.
    m.JsonToObject(text);
    EXPECT_EQ(m.GetStar("1-1"), 3);
    EXPECT_EQ(m.GetStar("1-5"), 0);
    EXPECT_EQ(m.GetOpenLevel(1), 2);
    EXPECT_FALSE(m.openLevel.Contains(4));
}

TEST(MissionRecords, EmptyOrInvalidTextLeavesTheRecordUntouched) {
    MissionRecords m;
    m.Record("1-3", 2, 300);
    const std::string before = m.ToJson();
    // The last text is valid JSON with a number in place of the list, so a failure after parsing
    // must not leave the record half changed either.
    for (const char* text : {"", "{broken", R"({"recordsList":5})"}) {
        m.JsonToObject(text);
        EXPECT_EQ(m.ToJson(), before) << text;
    }
}

TEST(MissionRecords, RepeatedKeysInStoredListsKeepTheFirst) {
    MissionRecords m;
    // Both lists hold their key twice with a higher value second, so neither the last entry nor
    // the best one may win.
    m.JsonToObject(R"({"recordsList":[{"MRecordValue":{"HighScore":10,"Star":1},"MRecordKey":"1-1"},)"
                   R"({"MRecordValue":{"HighScore":99,"Star":3},"MRecordKey":"1-1"}],)"
                   R"("openLevelList":[{"Key":1,"Value":2},{"Key":1,"Value":9}]})");
    EXPECT_EQ(m.Records.size(), 1u);
    EXPECT_EQ(m.GetStar("1-1"), 1);
    EXPECT_EQ(m.GetHighScore("1-1"), 10);
    EXPECT_EQ(m.GetOpenLevel(1), 2);
}

}  // namespace
