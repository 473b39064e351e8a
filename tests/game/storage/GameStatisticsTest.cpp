/*
 * Checks how the game statistics are counted, read at start-up and saved, working on the shared
 * records in ConstantData and a key-value store in a temporary directory. The static Mark
 * functions and RecordLoader both act on those shared records, so the fixture clears them around
 * each test. Where a test must know what was saved, it opens the database file a second time
 * instead of asking the live store. The last test runs a headless world and sends it application
 * events, because the keeper that saves the statistics is a component there.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "game/core/ConstantData.h"
#include "game/storage/GameStatistics.h"
#include "game/storage/JsonRecord.h"
#include "game/storage/MissionRecords.h"
#include "game/storage/QuickFirePlayerData.h"
#include "game/storage/RecordLoader.h"
#include "game/storage/StatisticsKeeper.h"
#include "tests/support/HeadlessWorld.h"

using namespace game;
using engine::KeyValueStore;

namespace {

class Statistics : public ::testing::Test {
protected:
    // The records outlive a single test, so one left behind would give the marks something to
    // count into and break the test that expects no record.
    void SetUp() override { ConstantData::ResetForTests(); }
    void TearDown() override { ConstantData::ResetForTests(); }
    // Reads through a second store opened on the same file, so a value that the live store holds
    // only in memory does not show up. Text that cannot be parsed gives a default record, which
    // means that a counter of 0 can also stand for a save that never took place.
    GameStatistics Committed() const {
        KeyValueStore other(dir.path() + "/prefs.sqlite");
        return JsonRecord::FromJson<GameStatistics>(other.GetString("GameStatistics")).value_or(GameStatistics{});
    }
    testsupport::TempDataDir dir;
};

// SetUp leaves no statistics record behind, so the marks have nothing to change, and Serialize
// must not create the key either.
TEST_F(Statistics, MarksDoNothingWithoutARecord) {
    GameStatistics::MarkShot();
    GameStatistics::MarkMaxCombo(5);
    GameStatistics::Serialize();
    EXPECT_FALSE(KeyValueStore::Instance().HasKey("GameStatistics"));
}

TEST_F(Statistics, CountersAddAndBestsOnlyRise) {
    ConstantData::SetGameStatisticsData(std::make_shared<GameStatistics>());
    GameStatistics& s = *ConstantData::gameStatisticsData();
    // The pointer to member lets one loop check each mark against its own field. The flag tells a
    // field that keeps the highest value from one that adds up.
    struct Case {
        const char* mark;
        std::function<void(int)> call;
        int GameStatistics::*field;
        bool best;
    };
    // Each field appears in one row only. The expected values below count from 0, so a second row
    // for the same field would start from what the first one left and fail.
    const Case cases[] = {
        {"MarkShot", GameStatistics::MarkShot, &GameStatistics::shots, false},
        {"MarkPottedBalls", GameStatistics::MarkPottedBalls, &GameStatistics::pottedBalls, false},
        {"MarkCueballPotted", GameStatistics::MarkCueballPotted, &GameStatistics::cueballPottedCount, false},
        {"MarkCueballHitNoBall", GameStatistics::MarkCueballHitNoBall, &GameStatistics::cueballHitNoBallCount, false},
        {"MarkCueballHitRail", GameStatistics::MarkCueballHitRail, &GameStatistics::cueballHitRailCount, false},
        {"MarkCueballHitBall", GameStatistics::MarkCueballHitBall, &GameStatistics::cueballHitBallCount, false},
        {"MarkPottedJiangyouBallCount", GameStatistics::MarkPottedJiangyouBallCount,
         &GameStatistics::pottedJiangyouBallCount, false},
        {"MarkMissionStars", GameStatistics::MarkMissionStars, &GameStatistics::missionStars, false},
        {"MarkAIBattleWins", GameStatistics::MarkAIBattleWins, &GameStatistics::AIBattleWins, false},
        {"MarkAIBattleCount", GameStatistics::MarkAIBattleCount, &GameStatistics::AIBattleCount, false},
        {"MarkMaxCombo", GameStatistics::MarkMaxCombo, &GameStatistics::maxCombo, true},
        {"MarkQuickFireHighScore", GameStatistics::MarkQuickFireHighScore, &GameStatistics::quickFireHighScore, true},
        {"MarkQuickFireHighRound", GameStatistics::MarkQuickFireHighRound, &GameStatistics::quickFireHighRound, true},
    };
    for (const Case& c : cases) {
        const GameStatistics before = s;
        // With 3 and then 2, a counter ends at 5 while a best stays at 3. The lower value comes
        // second on purpose: in the other order a mark that simply overwrites would pass too.
        c.call(3);
        c.call(2);
        EXPECT_EQ(s.*c.field, c.best ? 3 : 5) << c.mark;
        // Putting the marked field back to its old value must give the earlier snapshot again; any
        // difference that remains is a field the mark should have left alone.
        GameStatistics others = s;
        others.*c.field = before.*c.field;
        EXPECT_EQ(others, before) << c.mark << " touched another field";
    }
    GameStatistics::Serialize();
    // The comparison goes through the file, so the data must be committed by the time Serialize
    // returns.
    EXPECT_EQ(Committed(), s);
}

// The order matters here: the first load creates the shared objects, and the second one must find
// them and keep their addresses, since other code may hold pointers to them.
TEST_F(Statistics, StartUpReadingGivesEmptyRecordsAndMergesMissions) {
    RecordLoader::LoadMissionRecords();
    RecordLoader::LoadQuickFireRecords();
    RecordLoader::LoadGameStatistics();
    ASSERT_TRUE(ConstantData::missionRecords() && ConstantData::quickFireRecords() && ConstantData::gameStatisticsData());
    EXPECT_EQ(ConstantData::missionRecords()->GetTotalStar(), 0);
    EXPECT_EQ(ConstantData::quickFireRecords()->MaxRank, 1);
    EXPECT_EQ(*ConstantData::gameStatisticsData(), GameStatistics{});
    EXPECT_EQ(KeyValueStore::Instance().GetString("QuickFirePlayer.PlayerData"),
              JsonRecord::ToJson(QuickFirePlayerData{}))
        << "the quick-fire setter writes the record back at once";

    // Coming back to the launch scene: the stored missions are merged into the same object, the
    // statistics object stays the first one.
    MissionRecords* missions = ConstantData::missionRecords();
    GameStatistics* stats = ConstantData::gameStatisticsData();
    MissionRecords won;
    won.Record("1-4", 2, 400);
    KeyValueStore::Instance().SetString("MissionRecords", won.ToJson());
    // The stored 99 is bait. The statistics in memory are newer than the store once the game runs,
    // so the second load must ignore it and leave shots at 0.
    KeyValueStore::Instance().SetString("GameStatistics", R"({"shots":99})");
    RecordLoader::LoadMissionRecords();
    RecordLoader::LoadGameStatistics();
    EXPECT_EQ(ConstantData::missionRecords(), missions);
    EXPECT_EQ(missions->GetStar("1-4"), 2);
    EXPECT_EQ(ConstantData::gameStatisticsData(), stats);
    EXPECT_EQ(stats->shots, 0);
}

TEST_F(Statistics, InvalidStoredTextGivesNewRecords) {
    // Two kinds of bad text: JSON that breaks off in the middle, and valid JSON that is an array
    // where an object is needed.
    KeyValueStore::Instance().SetString("QuickFirePlayer.PlayerData", "{\"Score\":");
    KeyValueStore::Instance().SetString("GameStatistics", "[1,2,3]");
    RecordLoader::LoadQuickFireRecords();
    RecordLoader::LoadGameStatistics();
    EXPECT_EQ(*ConstantData::quickFireRecords(), QuickFirePlayerData{});
    EXPECT_EQ(*ConstantData::gameStatisticsData(), GameStatistics{});
}

// The statistics are saved whenever the app may be about to die, and the keeper survives scene
// changes without multiplying.
TEST_F(Statistics, KeeperSavesOnPauseFocusLossAndQuit) {
    testsupport::HeadlessWorld hw;
    hw.LoadScene(1, [] {});
    // Loading twice stands for a return to the launch scene; the second call must find the
    // existing keeper and not add another.
    RecordLoader::LoadGameStatistics();
    RecordLoader::LoadGameStatistics();
    ASSERT_TRUE(StatisticsKeeper::Instance());
    hw.LoadScene(2, [] {});
    hw.Step();
    // Counts over all objects of the world after a scene change, so this catches both a keeper
    // lost with its scene and a duplicate. Entries of the list can be null.
    size_t keepers = 0;
    for (const auto& go : hw.world().objects())
        if (go && go->GetComponent<StatisticsKeeper>()) ++keepers;
    EXPECT_EQ(keepers, 1u);

    GameStatistics::MarkShot();
    // Pause false and focus true are the events of coming back, so the shot counted above must
    // stay unsaved until the real pause.
    hw.world().SendApplicationPause(false);
    hw.world().SendApplicationFocus(true);
    EXPECT_EQ(Committed().shots, 0) << "resuming writes nothing";
    hw.world().SendApplicationPause(true);
    EXPECT_EQ(Committed().shots, 1);
    GameStatistics::MarkShot();
    hw.world().SendApplicationFocus(false);
    EXPECT_EQ(Committed().shots, 2);
    // A counter not used before in this test: its 1 can only have reached the file through the
    // save on quit.
    GameStatistics::MarkPottedBalls();
    hw.world().SendApplicationQuit();
    EXPECT_EQ(Committed().pottedBalls, 1);
}

}  // namespace
