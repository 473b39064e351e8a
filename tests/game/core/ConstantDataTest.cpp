/*
 * Checks that ConstantData's process-wide cached values stay in step with the key-value store, and
 * covers defaults, change events, records, a cached layer mask and an asset path. A value passed
 * to a setter is committed before listeners hear of it, and a getter loads from the store and then
 * answers from its cache. The fixture clears the static state around each test and keeps the store
 * in a temporary directory. Commits are checked by opening a second connection to the same file.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

#include "engine/io/KeyValueStore.h"
#include "engine/io/Paths.h"
#include "engine/physics/LayerMask.h"
#include "game/core/ConstantData.h"
#include "game/core/LaunchScreenHooks.h"
#include "game/core/Layers.h"
#include "game/storage/GameStatistics.h"
#include "game/storage/JsonRecord.h"
#include "game/storage/QuickFirePlayerData.h"
#include "game/storage/StreamTools.h"
#include "tests/support/HeadlessWorld.h"

using game::ConstantData;
using engine::KeyValueStore;

namespace {

class ConstantDataTest : public ::testing::Test {
protected:
    // Cached values are static, so without this reset one loaded by an earlier test would hide
    // what this test's store holds.
    void SetUp() override { ConstantData::ResetForTests(); }
    void TearDown() override { ConstantData::ResetForTests(); }
    std::string StoreFile() const { return dir.path() + "/prefs.sqlite"; }
    // A second connection sees only what was committed.
    int CommittedInt(const char* key, int absent = -999) const { return KeyValueStore(StoreFile()).GetInt(key, absent); }

    // As a member, it is built before SetUp and destroyed after TearDown, so both resets run while
    // the directory exists.
    testsupport::TempDataDir dir;
};

// Ties a store key to its getter and setter; absent is what the getter returns while the key is
// missing.
struct BackedValue {
    const char* key;
    std::function<int()> get;
    std::function<void(int)> set;
    int absent;
};

std::vector<BackedValue> BackedValues() {
    return {
        {"LastPhysical", ConstantData::physical, ConstantData::SetPhysical, 20},
        {"LastChip", ConstantData::chips, ConstantData::SetChips, 200},
        {"ExtraDrawCount", ConstantData::extraDrawCount, ConstantData::SetExtraDrawCount, -1},
        {"VedioMission", ConstantData::vedioMissionCount, ConstantData::SetVedioMissionCount, 0},
        {"VedioQuickFire", ConstantData::vedioQuickFireCount, ConstantData::SetVedioQuickFireCount, 0},
        {"VedioPhysicalPower", ConstantData::vedioPhysicalPowerCount, ConstantData::SetVedioPhysicalPowerCount, 0},
    };
}

TEST_F(ConstantDataTest, FreshInstallReadsTheDefaultsWithoutWritingThem) {
    for (const BackedValue& v : BackedValues()) {
        EXPECT_EQ(v.get(), v.absent) << v.key;
        EXPECT_FALSE(KeyValueStore::Instance().HasKey(v.key)) << v.key;
    }
}

TEST_F(ConstantDataTest, SettersWriteThroughWithoutClampingAndCommitAtOnce) {
    for (const BackedValue& v : BackedValues()) {
        // 25 is above the 20 that counts as full stamina and -3 is below zero, so a clamp at
        // either end would show up here.
        for (int value : {25, -3, 0}) {
            v.set(value);
            EXPECT_EQ(v.get(), value) << v.key;
            // CommittedInt falls back to -999, which is none of the values set, so a key that was
            // never committed fails the check.
            EXPECT_EQ(CommittedInt(v.key), value) << v.key;
        }
    }
}

TEST_F(ConstantDataTest, ValueIsReadOnceThenCachedExceptWhileItHoldsTheSentinel) {
    KeyValueStore::Instance().SetInt("LastChip", 500);
    KeyValueStore::Instance().SetInt("ExtraDrawCount", -1);
    KeyValueStore::Instance().Save();
    EXPECT_EQ(ConstantData::chips(), 500);
    EXPECT_EQ(ConstantData::extraDrawCount(), -1);

    // Writing straight to the store bypasses ConstantData, so its cache is not told. Chips stay at
    // the loaded 500, while the cached -1 makes the next extraDrawCount call load 3.
    KeyValueStore::Instance().SetInt("LastChip", 7);
    KeyValueStore::Instance().SetInt("ExtraDrawCount", 3);
    EXPECT_EQ(ConstantData::chips(), 500) << "loaded values are kept, not re-read";
    EXPECT_EQ(ConstantData::extraDrawCount(), 3) << "-1 is the not-loaded sentinel, so it is read again";
}

TEST_F(ConstantDataTest, EventsAndTheLaunchScreenSeeTheSavedValue) {
    std::vector<std::string> calls;
    int shown = 0;
    // Each listener reads the committed value at the moment it is called, so "screen 25" proves
    // that the save came before the notification.
    game::LaunchScreenHooks::SetPhysical.Add(this, [&](int value) {
        shown = value;
        calls.push_back("screen " + std::to_string(CommittedInt("LastPhysical")));
    });
    ConstantData::onChangePhysical.Add(this, [&] { calls.push_back("physical " + std::to_string(CommittedInt("LastPhysical"))); });
    ConstantData::onChangeChips.Add(this, [&] { calls.push_back("chips " + std::to_string(CommittedInt("LastChip"))); });

    ConstantData::SetPhysical(25);
    ConstantData::SetChips(1234);
    // The order matters too: the launch screen hook runs before the general stamina event.
    EXPECT_EQ(calls, (std::vector<std::string>{"screen 25", "physical 25", "chips 1234"}));
    EXPECT_EQ(shown, 25);

    ConstantData::SetExtraDrawCount(2);
    EXPECT_EQ(calls.size(), 3u) << "other values raise no event";
}

TEST_F(ConstantDataTest, StaminaDisplayShowsNoNegativeAndFillsAtMostFully) {
    struct Case {
        int value;
        const char* text;
        float fill;
    };
    // Only the fill is capped at the top: 25 of 20 would be 1.25 and becomes 1.0, yet the text
    // still says 25. Below zero both are held, so -3 gives "0/20" and 0.0.
    for (const Case& c : {Case{25, "25/20", 1.0f}, Case{-3, "0/20", 0.0f}, Case{10, "10/20", 0.5f}, Case{20, "20/20", 1.0f}}) {
        EXPECT_EQ(game::LaunchScreenHooks::PhysicalText(c.value), c.text);
        EXPECT_FLOAT_EQ(game::LaunchScreenHooks::PhysicalFill(c.value), c.fill);
    }
}

// The process dies by SIGKILL right after the change, with no chance to flush anything.
TEST_F(ConstantDataTest, ChangeSurvivesAKillRightAfterTheSetter) {
    KeyValueStore::ResetInstance();  // the child must open its own connection
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(pipefd[0]);
        ConstantData::SetChips(321);
        ConstantData::SetPhysical(-3);
        ConstantData::SetVedioMissionCount(4);
        // This byte is sent only after all three setters have returned, so the parent cannot kill
        // the child halfway through a change.
        char ok = 1;
        (void)!write(pipefd[1], &ok, 1);
        // The child must stay here until it is killed; returning would run the rest of the test
        // and the normal exit work in a second process.
        for (;;) pause();
    }
    // With the parent's write end closed, a child that dies early makes the read return 0 instead
    // of blocking forever.
    close(pipefd[1]);
    char ok = 0;
    ASSERT_EQ(read(pipefd[0], &ok, 1), 1);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    // Dropping both the cache and the connection forces the getters below to load from the file
    // the child wrote.
    ConstantData::ResetForTests();
    KeyValueStore::ResetInstance();
    EXPECT_EQ(ConstantData::chips(), 321);
    EXPECT_EQ(ConstantData::physical(), -3);
    EXPECT_EQ(ConstantData::vedioMissionCount(), 4);
}

// The two record setters differ: statistics keep the first object and store nothing, while
// quick-fire records are written as JSON on every call.
TEST_F(ConstantDataTest, RecordSetters) {
    auto first = std::make_shared<game::GameStatistics>();
    auto second = std::make_shared<game::GameStatistics>();
    ConstantData::SetGameStatisticsData(first);
    ConstantData::SetGameStatisticsData(second);
    EXPECT_EQ(ConstantData::gameStatisticsData(), first.get()) << "the first record is kept";
    EXPECT_FALSE(KeyValueStore::Instance().HasKey("GameStatistics")) << "assigning statistics writes nothing";

    auto best = std::make_shared<game::QuickFirePlayerData>();
    best->Score = best->HighScore = 900;
    ConstantData::SetQuickFireRecords(best);
    const std::string json = game::JsonRecord::ToJson(*best);
    EXPECT_EQ(KeyValueStore(StoreFile()).GetString("QuickFirePlayer.PlayerData"), json);
    // Written again even when nothing changed.
    KeyValueStore::Instance().DeleteKey("QuickFirePlayer.PlayerData");
    // The deletion has to be committed, or the second connection could still find the old JSON and
    // the check would pass without a new write.
    KeyValueStore::Instance().Save();
    ConstantData::SetQuickFireRecords(best);
    EXPECT_EQ(KeyValueStore(StoreFile()).GetString("QuickFirePlayer.PlayerData"), json);
    EXPECT_EQ(ConstantData::quickFireRecords(), best.get());
}

TEST_F(ConstantDataTest, OutlineAndBallMaskIsComputedOnceAndCached) {
    game::RegisterLayers();
    const int outline = engine::LayerMask::NameToLayer("Outline");
    const int ball = engine::LayerMask::NameToLayer("Ball");
    ASSERT_GE(outline, 0);
    ASSERT_GE(ball, 0);
    // One bit per layer: with Outline on 10 and Ball on 8 the mask is 1024 + 256 = 1280.
    EXPECT_EQ(ConstantData::OulineAndBallLayer(), (1 << outline) | (1 << ball));
    // Moving "Outline" to another number afterwards does not change the cached mask.
    ASSERT_TRUE(engine::LayerMask::SetLayerName(20, "Outline"));
    EXPECT_EQ(ConstantData::OulineAndBallLayer(), (1 << outline) | (1 << ball));
    ConstantData::ResetForTests();
    EXPECT_EQ(ConstantData::OulineAndBallLayer(), (1 << 20) | (1 << ball)) << "read afresh after a reset";
    // Layer names outlive this test, so Outline goes back to its own number for the tests that
    // follow.
    ASSERT_TRUE(engine::LayerMask::SetLayerName(outline, "Outline"));
}

TEST_F(ConstantDataTest, PhysicsParameterFileIsTheShippedOne) {
    const std::string url = ConstantData::PoolDataAssetsFile();
    EXPECT_EQ(url.rfind("jar:file://", 0), 0u) << url;
    const std::string tail = "!/assets/Environment/PoolPhysicalData.asset";
    // Guards the subtraction below: a shorter url would wrap the unsigned start position and make
    // substr throw.
    ASSERT_GE(url.size(), tail.size());
    EXPECT_EQ(url.substr(url.size() - tail.size()), tail);
    EXPECT_EQ(game::StreamTools::LocalPathOf(url),
              engine::Paths::StreamingAssetsPath() + "/Environment/PoolPhysicalData.asset");
}

}  // namespace
