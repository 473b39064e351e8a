// A stored record that cannot be read whole is kept aside (and logged) before anything writes its
// key again, so a damaged campaign is never replaced by the next win.
#include <gtest/gtest.h>

#include "engine/io/KeyValueStore.h"
#include "game/core/ConstantData.h"
#include "game/core/StoredKeys.h"
#include "game/storage/JsonRecord.h"
#include "game/storage/MissionRecords.h"
#include "game/storage/QuickFirePlayerData.h"
#include "game/storage/RecordLoader.h"
#include "tests/game/rules/MissionTable.h"
#include "tests/game/storage/StorageTestSupport.h"

namespace {

using namespace game;
using testsupport::LevelLayout;
using testsupport::MissionTable;

// Eight levels of progress, one score of the wrong kind: the reader rejects the whole record.
const char* kDamaged =
    R"({"recordsList":[{"MRecordValue":{"HighScore":1200,"Star":3},"MRecordKey":"1-1"},)"
    R"({"MRecordValue":{"HighScore":"lots","Star":2},"MRecordKey":"1-2"}],"openLevelList":[{"Key":1,"Value":9}]})";

// One red ball before the top-right pocket and the cue ball behind it: one shot wins.
LevelLayout OneShotWin() {
    LevelLayout s;
    // The damaged text has no level of this name, so a record for 1-3 in the store can only come
    // from the win.
    s.name = "1-3";
    s.balls = {{16, BallType::REDCUSTOM, 4.6f, 1.95f}};
    // One unit to the left of the red ball and one below it, which puts the shot on the diagonal
    // towards the pocket.
    s.cueX = 3.6f;
    s.cueZ = 0.95f;
    return s;
}

// A failed ASSERT in here only leaves this helper, not the test that called it, so the checks
// after the call still run and can fail as well.
void Win(MissionTable& t) {
    ASSERT_TRUE(t.Play(4.6f, 1.95f, 0.45f, {0, -0.8f}));
    ASSERT_EQ(t.player()->outcome(), MissionPlayer::Outcome::Won);
}

engine::KeyValueStore& Store() { return engine::KeyValueStore::Instance(); }
// The key for the first damaged text. Further texts that differ get a number appended, starting
// with .2.
const std::string kBackup = std::string(StoredKeys::MissionRecords.name) + StoredKeys::DamagedRecordSuffix;

TEST(DamagedRecords, AMissionRecordReadAtStartUpSurvivesTheNextWin) {
    MissionTable t(OneShotWin());
    Store().SetString(StoredKeys::MissionRecords.name, kDamaged);
    ASSERT_TRUE(Store().Save());
    // Without a shared record the load has to build one, as it does at launch, instead of reading
    // into the object already there.
    ConstantData::SetMissionRecords(nullptr);
    RecordLoader::LoadMissionRecords();
    EXPECT_EQ(Store().GetString(kBackup), kDamaged);
    EXPECT_NE(storagetest::LogText().find("kept aside under " + kBackup), std::string::npos);
    EXPECT_TRUE(ConstantData::missionRecords()->Records.empty()) << "nothing of the damaged text is trusted";

    // This is the write that would destroy the damaged text, since the win saves the whole record
    // under the same key.
    Win(t);
    auto stored = JsonRecord::FromJson<MissionRecords>(Store().GetString(StoredKeys::MissionRecords.name));
    ASSERT_TRUE(stored.has_value()) << "the win wrote a readable record";
    // A single entry: levels 1-1 and 1-2 of the damaged text were not carried over, not even the
    // one that was well formed.
    ASSERT_EQ(stored->recordsList.size(), 1u);
    EXPECT_EQ(stored->recordsList[0].MRecordKey, "1-3");
    EXPECT_EQ(Store().GetString(kBackup), kDamaged) << "the damaged campaign is still kept";
}

TEST(DamagedRecords, TextDamagedAfterStartUpIsKeptBeforeTheWinWritesTheKey) {
    MissionTable t(OneShotWin());
    // The record in memory is good and the store goes bad behind it. LoadMissionRecords is not
    // called after that, so the check has to happen on the way to the write itself.
    ConstantData::SetMissionRecords(std::make_shared<MissionRecords>());
    Store().SetString(StoredKeys::MissionRecords.name, kDamaged);
    ASSERT_TRUE(Store().Save());
    Win(t);
    EXPECT_EQ(Store().GetString(kBackup), kDamaged);
    EXPECT_TRUE(JsonRecord::FromJson<MissionRecords>(Store().GetString(StoredKeys::MissionRecords.name)).has_value());
}

TEST(DamagedRecords, EachDifferentDamageIsKeptOnceAndReadableTextIsNotKept) {
    testsupport::TempDataDir dir;
    // The result is the key that the copy was stored under, and an empty string when there was
    // nothing new to store. Repeating the same text must not use up another key, otherwise each
    // launch with the same damage would add a copy.
    EXPECT_EQ(RecordLoader::KeepDamagedRecord(StoredKeys::MissionRecords, "{broken"), kBackup);
    EXPECT_EQ(RecordLoader::KeepDamagedRecord(StoredKeys::MissionRecords, "{broken"), "") << "already kept";
    EXPECT_EQ(RecordLoader::KeepDamagedRecord(StoredKeys::MissionRecords, "{broken again"), kBackup + ".2");
    EXPECT_EQ(Store().GetString(kBackup), "{broken");

    // A readable record, or none, is nothing to keep.
    MissionRecords fine;
    fine.Record("2-1", 1, 300);
    Store().SetString(StoredKeys::MissionRecords.name, fine.ToJson());
    ConstantData::SetMissionRecords(nullptr);
    RecordLoader::LoadMissionRecords();
    EXPECT_EQ(ConstantData::missionRecords()->GetStar("2-1"), 1);
    // The two broken texts took the plain key and .2, so the next copy would land under .3; its
    // absence shows that the readable text was not kept.
    EXPECT_FALSE(Store().HasKey(kBackup + ".3"));
}

TEST(DamagedRecords, AQuickFireRecordIsKeptBeforeTheLoaderWritesANewOne) {
    testsupport::TempDataDir dir;
    // Valid JSON, but the score is text where a number is expected, so the record is rejected as a
    // whole.
    const std::string damaged = R"({"ShotCount":12,"Score":"high"})";
    Store().SetString(StoredKeys::QuickFirePlayerData.name, damaged);
    ASSERT_TRUE(Store().Save());
    // The quick-fire load writes its record back at once, so the copy has to be made within this
    // call and before that write; a check left to the next game would find the damaged text gone.
    RecordLoader::LoadQuickFireRecords();
    EXPECT_EQ(Store().GetString(std::string(StoredKeys::QuickFirePlayerData.name) + StoredKeys::DamagedRecordSuffix), damaged);
    EXPECT_NE(Store().GetString(StoredKeys::QuickFirePlayerData.name), damaged) << "the loader wrote its new record";
}

}  // namespace
