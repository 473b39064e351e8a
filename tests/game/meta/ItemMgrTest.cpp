/*
 * Checks the inventory and the date text it relies on. ItemMgr either keeps an added item or pays
 * it out at once, lowers the count on use, and writes its state through StoredSettings, from which
 * a reset manager reads it back. The first access also hands out a starter pack unless a
 * first-open time is stored, so tests that need an empty inventory store that time before they
 * touch ItemMgr::instance(). Item rows come from a table the fixture sets, and one test swaps that
 * table to show that stored entries carry their own copy.
 */
#include <gtest/gtest.h>

#include "engine/io/KeyValueStore.h"
#include "game/config/LevelData.h"
#include "game/config/LevelDataIndex.h"
#include "game/core/ConstantData.h"
#include "game/core/LocalDateTime.h"
#include "game/core/StoredSettings.h"
#include "game/meta/ItemInfoMgr.h"
#include "game/meta/ItemMgr.h"
#include "game/table/GameManager.h"
#include "tests/support/HeadlessWorld.h"

using namespace game;

namespace {

ItemInfo Row(int id, ItemType type, int value, std::string name = "item") {
    ItemInfo i;
    i.id = id;
    i.name = std::move(name);
    i.type = static_cast<int>(type);
    i.value = value;
    i.icon = "image_props" + std::to_string(id);
    return i;
}

class Items : public ::testing::Test {
protected:
    void SetUp() override {
        ConstantData::ResetForTests();
        ItemMgr::ResetForTests();
        ItemInfoMgr::SetInfosForTests({Row(1, ItemType::Power, 1), Row(2, ItemType::Strength, 20), Row(3, ItemType::Rotate, 0),
                                       Row(4, ItemType::GuideLines, 0), Row(5, ItemType::Chips, 50), Row(6, ItemType::Shots, 1),
                                       Row(7, ItemType::Cue, 0)});
    }
    // The game type and current level are statics that the shot test changes, so they are put back
    // here or they would leak into later tests.
    void TearDown() override {
        ItemMgr::ResetForTests();
        ConstantData::ResetForTests();
        GameManager::GType = GameType::None;
        LevelDataIndex::CurrentLevel.reset();
    }
    // The inventory as a later run reads it from the store.
    static std::vector<Item> Reread() {
        // The reset drops the manager's memory, so what comes back was read from the store. The
        // result is a copy, which stays valid after further resets; a reference taken from items()
        // earlier should not be used past this call.
        ItemMgr::ResetForTests();
        return ItemMgr::instance().items();
    }
    testsupport::TempDataDir dir;
};

TEST_F(Items, AFirstRunGetsTheStarterPackOnceAndRemembersWhen) {
    ASSERT_FALSE(StoredSettings::Has(StoredKeys::FirstOpenTime));
    const auto& items = ItemMgr::instance().items();
    ASSERT_EQ(items.size(), 3u);
    // The pack holds ids 2, 3 and 4, three units of each, in that order.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(items[k].info.id, k + 2);
        EXPECT_EQ(items[k].count, 3);
    }
    EXPECT_TRUE(LocalDateTime::Parse(StoredSettings::Get(StoredKeys::FirstOpenTime)).has_value());
    // Using one unit changes a stored count from 3 to 2. A second pack on the next read would show
    // up as a different count or size.
    ItemMgr::instance().UseItem(2);
    const auto later = Reread();
    ASSERT_EQ(later.size(), 3u) << "no second pack";
    EXPECT_EQ(later[0].count, 2);
}

TEST_F(Items, TheStarterPackIsNotLostWhenTheTableWasNotReadYet) {
    // The pack is built from item rows, so an empty table at first access would otherwise give an
    // empty pack.
    ItemInfoMgr::SetInfosForTests({});
    const auto& items = ItemMgr::instance().items();
    ASSERT_EQ(items.size(), 3u) << "the shipped table is read first";
    EXPECT_EQ(items[0].info.id, 2);
}

TEST_F(Items, PaidOutKindsChangeThePlayerNotTheInventory) {
    StoredSettings::Set(StoredKeys::FirstOpenTime, LocalDateTime::NowText());  // no starter pack
    ItemMgr& mgr = ItemMgr::instance();
    const int chips = ConstantData::chips(), stamina = ConstantData::physical();
    // AddItem returns the held count, which stays 0 for kinds that are paid out. Chips are worth
    // the row's value times the units: 50 * 2 = 100.
    EXPECT_EQ(mgr.AddItem(5, 2), 0);
    EXPECT_EQ(ConstantData::chips(), chips + 100);
    EXPECT_EQ(mgr.AddItem(1, 3), 0);
    EXPECT_EQ(ConstantData::physical(), stamina + 3);
    EXPECT_EQ(mgr.AddItem(99, 1), 0) << "unknown id";
    EXPECT_TRUE(mgr.items().empty());

    // Extra shots count only in a mission: the level's stored budget grows for a retry.
    auto level = std::make_shared<LevelData>();
    level->SetShotCount(9);  // a budget of 8
    LevelDataIndex::CurrentLevel = level;
    // Outside a mission the same call leaves the level alone, which gives the baseline for the
    // mission case below.
    GameManager::GType = GameType::Standard;
    mgr.AddItem(6, 2);
    EXPECT_EQ(level->storedShotCount(), 9);
    GameManager::GType = GameType::Mission;
    mgr.AddItem(6, 2);
    // The result 10 equals the budget of 8 plus two shots, not the set value of 9 plus two.
    EXPECT_EQ(level->storedShotCount(), 10);
    EXPECT_TRUE(mgr.items().empty());
}

TEST_F(Items, UsingAnItemTunesTheNextShotAndTheLastUnitLeaves) {
    StoredSettings::Set(StoredKeys::FirstOpenTime, LocalDateTime::NowText());
    ItemMgr& mgr = ItemMgr::instance();
    EXPECT_EQ(mgr.AddItem(2, 1), 1);
    EXPECT_EQ(mgr.AddItem(4, 2), 2);
    EXPECT_EQ(mgr.AddItem(4, 1), 3) << "a held kind adds to its count";
    EXPECT_EQ(mgr.AddItem(3, 1), 1);
    int raised = 0, lastCount = -1;
    // Listeners receive the item after its count was lowered, so the last unit of item 3 arrives
    // with a count of 0.
    mgr.OnUseItem.Add(this, [&](const Item& it) {
        ++raised;
        lastCount = it.count;
    });
    // Read before the use, because the item adds its row's value of 20 to whatever the impulse is
    // now.
    const float impulse = ConstantData::MaxImpulse();
    EXPECT_EQ(mgr.UseItem(2), 0);
    EXPECT_FLOAT_EQ(ConstantData::MaxImpulse(), impulse + 20);
    EXPECT_EQ(mgr.GetItem(2), nullptr) << "the last unit removes the entry";
    EXPECT_EQ(mgr.UseItem(4), 2);
    EXPECT_EQ(ConstantData::GuidelineLength, 280);
    mgr.UseItem(3);
    EXPECT_FLOAT_EQ(ConstantData::angularDrag(), 1.0f);
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(lastCount, 0);
    // Using an item that is not held changes nothing and raises no event, so raised stays at 3,
    // one for each of items 2, 4 and 3.
    EXPECT_EQ(mgr.UseItem(2), 0) << "not held";
    EXPECT_EQ(raised, 3);
    // Items 2 and 3 are gone from the store as well; item 4 was given 2 + 1 units and used once,
    // leaving 2.
    const auto later = Reread();
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].info.id, 4);
    EXPECT_EQ(later[0].count, 2);
}

TEST_F(Items, AStoredEntryKeepsItsRowAndADamagedInventoryIsKeptAside) {
    StoredSettings::Set(StoredKeys::FirstOpenTime, LocalDateTime::NowText());
    ItemMgr::instance().AddItem(7, 1);
    // The table now gives id 7 another name and value. The stored entry must still show the old
    // ones, since it holds the whole row and not just the id.
    ItemInfoMgr::SetInfosForTests({Row(7, ItemType::Cue, 5, "renamed")});
    auto later = Reread();
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].info.name, "item");
    EXPECT_EQ(later[0].info.value, 0);
    EXPECT_EQ(later[0].info.type, static_cast<int>(ItemType::Cue));

    // The three layers: each inner one a string of JSON.
    const std::string stored = StoredSettings::Get(StoredKeys::ItemData);
    EXPECT_EQ(ItemMgr::Serialize(*ItemMgr::Parse(stored)), stored);
    // Each layer escapes the one inside it: a quote becomes \" in the first string and \\\" in the
    // second, hence three backslashes before the quote.
    EXPECT_NE(stored.find(R"(\\\"_value\\\")"), std::string::npos) << "the row two layers down: " << stored;

    // In order: text cut off, an entry that is a number instead of a string, and an entry with a
    // count but no item row. One bad entry rejects the whole text.
    for (const char* bad : {"{", "{\"_items\":[3]}", "{\"_items\":[\"{\\\"count\\\":1}\"]}"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ItemMgr::Parse(bad).has_value());
    }
    // Unreadable text gives an empty inventory, and the original is copied unchanged under a
    // second key so it is not lost.
    StoredSettings::Set(StoredKeys::ItemData, "{\"_items\": [\"not json\"]}");
    EXPECT_TRUE(Reread().empty());
    EXPECT_EQ(engine::KeyValueStore::Instance().GetString(std::string("item.dat") + StoredKeys::DamagedRecordSuffix),
              "{\"_items\": [\"not json\"]}");
}

TEST(LocalDateTimeText, ReadsBackWhatItWritesAndNothingElse) {
    const std::time_t t = 1798000000;
    EXPECT_EQ(LocalDateTime::Parse(LocalDateTime::Format(t)), t);
    // Besides malformed text, the list holds dates that do not exist, such as month 13 and 31
    // April, and a valid date followed by an extra character. Parsing must reject them rather than
    // roll over or ignore the rest.
    for (const char* bad : {"", "2026-13-01 00:00:00", "2026-04-31 10:00:00", "2026-01-01", "2026-01-01 10:00:00x", "yesterday"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(LocalDateTime::Parse(bad).has_value());
    }
}

}  // namespace
