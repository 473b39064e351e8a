/*
 * Checks the table of stored keys and the typed access to it through StoredSettings. Names must be
 * present and unique, a missing entry must read as its key's default, and a Set must reach the
 * file without a separate save. The tests that touch the store each create a temporary directory
 * first, so they start with no entries.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/io/KeyValueStore.h"
#include "game/core/StoredKeys.h"
#include "game/core/StoredSettings.h"
#include "tests/support/HeadlessWorld.h"

using namespace game;

namespace {

TEST(StoredKeys, EveryKeyIsListedOnceUnderItsStoredName) {
    std::set<std::string> names;
    for (const auto& k : StoredKeys::All) {
        // Stops the test on a null name, which must not reach the std::string built for the set
        // below.
        ASSERT_TRUE(k.name && *k.name);
        // insert reports false in second when the name is already in the set, which is how a
        // duplicate is caught.
        EXPECT_TRUE(names.insert(k.name).second) << "listed twice: " << k.name;
    }
    // The entries the records and the audio settings are stored under.
    for (const char* name : {"record.dat", "item.dat", "battle.dat", "MissionRecords", "QuickFirePlayer.PlayerData",
                             "GameStatistics", "AchieveRecords", "MusicToggle", "SoundToggle", "bie_key", "USE_CUE"})
        EXPECT_TRUE(names.count(name)) << name;
    // A numbered key forms its entry name by appending the number.
    EXPECT_EQ(StoredKeys::ActivityPrize.NameFor(3), "ActivityPrize3");
}

TEST(StoredKeys, MissingKeysReadAsTheirDefaults) {
    testsupport::TempDataDir dir;
    struct IntCase {
        IntKey key;
        int absent;
    };
    for (const IntCase& c : {IntCase{StoredKeys::LastPhysical, 20}, IntCase{StoredKeys::LastChip, 200},
                             IntCase{StoredKeys::ExtraDrawCount, -1}, IntCase{StoredKeys::VedioMission, 0},
                             IntCase{StoredKeys::UseCue, -1}, IntCase{StoredKeys::MusicToggle, 1},
                             IntCase{StoredKeys::SoundToggle, 1}, IntCase{StoredKeys::RateProgress, 0}})
        EXPECT_EQ(StoredSettings::Get(c.key), c.absent) << c.key.name;
    EXPECT_FLOAT_EQ(StoredSettings::Get(StoredKeys::WatchingAdBtn), 1800.0f);
    EXPECT_FLOAT_EQ(StoredSettings::Get(StoredKeys::PhysicalTime), 0.0f);
    EXPECT_EQ(StoredSettings::Get(StoredKeys::VersionNum), "");
    EXPECT_EQ(StoredSettings::Get(StoredKeys::MissionRecords), "");
    EXPECT_EQ(StoredSettings::Get(StoredKeys::ActivityPrize, 5), 0);
    EXPECT_FALSE(StoredSettings::Has(StoredKeys::BieKey));
}

TEST(StoredKeys, SetCommitsAtOnce) {
    testsupport::TempDataDir dir;
    StoredSettings::Set(StoredKeys::MusicToggle, 0);
    StoredSettings::Set(StoredKeys::WatchingAdBtn, 12.5f);
    StoredSettings::Set(StoredKeys::QuitTime, "2024-01-02 03:04:05");
    // For a numbered key the first number picks the entry and the second is the value, so this
    // stores 1 under "ActivityPrize7".
    StoredSettings::Set(StoredKeys::ActivityPrize, 7, 1);
    engine::KeyValueStore other(dir.path() + "/prefs.sqlite");
    // The fallback 1 differs from the stored 0, so an uncommitted entry would fail here.
    EXPECT_EQ(other.GetInt("MusicToggle", 1), 0);
    EXPECT_FLOAT_EQ(other.GetFloat("WatchingAdBtn"), 12.5f);
    EXPECT_EQ(other.GetString("QuitTime"), "2024-01-02 03:04:05");
    EXPECT_EQ(other.GetInt("ActivityPrize7"), 1);
    EXPECT_TRUE(StoredSettings::Has(StoredKeys::ActivityPrize, 7));
}

}  // namespace
