/*
 * Checks how the ranking picks a group of table rows for the player, sorts them and renews their
 * made-up names. Tests install a table, stages and an interval, set the player's totals through
 * the mission records, then read the board back. Ranking, records and clock are state shared by
 * the whole process, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/core/ConstantData.h"
#include "game/meta/MetaClock.h"
#include "game/meta/RankConfig.h"
#include "game/meta/RankMgr.h"
#include "game/storage/MissionRecords.h"
#include "tests/support/HeadlessWorld.h"

using namespace game;

namespace {

// Row i gets id and stars i + 1 and score 100 * (i + 1), so both sort keys put the highest id
// first.
std::vector<RankInfo> Rows(int n) {
    std::vector<RankInfo> rows;
    for (int i = 0; i < n; ++i) rows.push_back({i + 1, 100 * (i + 1), i + 1, ""});
    return rows;
}

class Ranking : public ::testing::Test {
protected:
    void SetUp() override {
        ConstantData::ResetForTests();
        RankMgr::ResetForTests();
        ConstantData::SetMissionRecords(std::make_shared<MissionRecords>());
        MetaClock::SetForTests(1'800'000'000);
    }
    void TearDown() override {
        RankMgr::ResetForTests();
        ConstantData::ResetForTests();
        MetaClock::SetForTests(std::nullopt);
    }
    // One cleared level carrying the player's totals.
    static void Totals(int score, int stars) { ConstantData::missionRecords()->Record("1-1", stars, score); }
    testsupport::TempDataDir dir;
};

TEST_F(Ranking, TheGroupIsOnePastTheLastStageBothTotalsReach) {
    RankConfig::SetForTests(Rows(120), {{100, 3}, {500, 10}}, 3600);
    // Thresholds are inclusive and both must be met: 100/3 reaches the first stage, 600/9 misses
    // the second by one star. The last case falls from group 2 back to 1, so Record has to
    // overwrite the totals, not keep the best.
    struct Case {
        int score, stars, group;
    } cases[] = {{0, 0, 0}, {99, 50, 0}, {600, 9, 1}, {600, 10, 2}, {100, 3, 1}};
    for (const Case& c : cases) {
        Totals(c.score, c.stars);
        EXPECT_EQ(RankMgr::GetRankArrayIndex(), c.group) << c.score << "/" << c.stars;
    }
}

TEST_F(Ranking, TheGroupIsClampedToTheTablesLastFullGroup) {
    // With nothing recorded, totals of 0/0 reach all five stages and ask for group 5. Sixty rows
    // make three groups of 20, so the board falls back to group 2: 20 rows and the player.
    RankConfig::SetForTests(Rows(60), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, 3600);
    EXPECT_EQ(RankMgr::GetRankArrayIndex(), 5);
    EXPECT_EQ(RankMgr::BoardGroup(), 2);
    const auto& board = RankMgr::GetRankInfos(0);
    ASSERT_EQ(board.size(), 21u);
    // Rows 40..59 of the table: ids 41..60, best first.
    EXPECT_EQ(board.front().id, 60);
    RankConfig::SetForTests(Rows(19), {}, 3600);
    EXPECT_EQ(RankMgr::BoardGroup(), -1);
    EXPECT_EQ(RankMgr::GetRankInfos(0).size(), 1u) << "no full group: the player alone";
}

TEST_F(Ranking, TheBoardSortsByStarsOrScoreWithThePlayerAmongTheRows) {
    RankConfig::SetForTests(Rows(20), {}, 3600);
    Totals(1050, 5);
    const auto& byStars = RankMgr::GetRankInfos(0);
    for (size_t i = 1; i < byStars.size(); ++i) EXPECT_GE(byStars[i - 1].star, byStars[i].star);
    // 15 rows have more than 5 stars; the one with 5 ties and the player may stand either side.
    const int place = RankMgr::playerRank();
    EXPECT_TRUE(place == 15 || place == 16) << place;
    // The place follows the latest sort, so the one by stars had to be read before this call. It
    // counts from 0: rows 11 to 20 score 1100 to 2000, which puts ten ahead.
    const auto& byScore = RankMgr::GetRankInfos(1);
    for (size_t i = 1; i < byScore.size(); ++i) EXPECT_GE(byScore[i - 1].score, byScore[i].score);
    EXPECT_EQ(RankMgr::playerRank(), 10) << "10 rows score above 1050";
}

TEST_F(Ranking, NamesAreMadeUpAtTheFirstBuildAndRenewedOnlyAfterTheInterval) {
    RankConfig::SetForTests(Rows(20), {}, 3600);
    auto names = [] {
        std::vector<std::string> out;
        for (const RankInfo& r : RankMgr::GetRankInfos(0))
            if (r.name != RankMgr::PLAYER_NAME) out.push_back(r.name);
        return out;
    };
    const auto first = names();
    for (const std::string& n : first) {
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        ASSERT_EQ(n.rfind("玩家 ", 0), 0u) << n;
        const int number = std::stoi(n.substr(std::string("玩家 ").size()));
        EXPECT_GE(number, 1000);
        EXPECT_LE(number, 99999);
    }
    MetaClock::SetForTests(1'800'000'000 + 3600);
    EXPECT_EQ(names(), first) << "not more than the interval yet";
    EXPECT_DOUBLE_EQ(RankMgr::GetSpanFromLastRefresh(), 3600.0);
    MetaClock::SetForTests(1'800'000'000 + 3601);
    EXPECT_NE(names(), first);
}

TEST(RankStages, TheCommonTextReadsIntoStagesSkippingBrokenPieces) {
    // A colon parts the stages, an underscore the score from the stars. "bad" and the lone "5" are
    // dropped, which moves 8000_20 up to index 1.
    const auto stages = RankConfig::ParseStages("2000_6:bad:8000_20:5");
    ASSERT_EQ(stages.size(), 2u);
    EXPECT_EQ(stages[1].score, 8000);
    EXPECT_EQ(stages[1].star, 20);
}

}  // namespace
