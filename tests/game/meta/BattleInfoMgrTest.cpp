/*
 * Checks the ladder of computer opponents: which ones are locked, what a game against them costs,
 * and how the chosen one is handed on. Rows come from the shipped table or from the tests, and
 * opened opponents are kept in the store, where they override the table's own lock. StartBattle
 * ties these together: it refuses or takes the fee, then publishes the opponent and the game type
 * through static members. The fixture therefore clears those members as well as the store.
 */
#include <gtest/gtest.h>

#include "engine/io/KeyValueStore.h"
#include "game/core/ConstantData.h"
#include "game/core/StoredSettings.h"
#include "game/meta/BattleInfoMgr.h"
#include "game/ai/AIPlayer.h"
#include "game/scenes/GameScenes.h"
#include "game/table/GameManager.h"
#include "tests/support/HeadlessWorld.h"

using namespace game;

namespace {

// The fee sets the chips at twice its value, and the id sets the degree, so id 5 has 0.05.
BattleInfo Row(int id, int fee, bool locked) {
    BattleInfo b;
    b.id = id;
    b.name = "对手" + std::to_string(id);
    b.fee = fee;
    b.chips = fee * 2;
    b.degree = 0.01f * id;
    b.defaultLock = locked;
    return b;
}

class Ladder : public ::testing::Test {
protected:
    void SetUp() override {
        ConstantData::ResetForTests();
        BattleInfoMgr::ResetForTests();
    }
    void TearDown() override {
        BattleInfoMgr::ResetForTests();
        // A test may have installed a lambda that refers to its own locals, which must not be
        // called once that test has ended.
        BattleInfoMgr::useOpponent = nullptr;
        GameManager::GType = GameType::None;
        ConstantData::ResetForTests();
    }
    // A later run: the table (as it stands then) and the store read again.
    static void Restart(std::vector<BattleInfo> rows) {
        // The order matters: the manager and the open store are dropped first, so LoadRows reads
        // the saved locks from the file and not from memory.
        BattleInfoMgr::ResetForTests();
        engine::KeyValueStore::ResetInstance();
        BattleInfoMgr::LoadRows(std::move(rows));
    }
    testsupport::TempDataDir dir;
};

TEST_F(Ladder, ShippedTableOpensTheFirstOpponents) {
    BattleInfoMgr::Load();
    ASSERT_GE(BattleInfoMgr::battleInfos().size(), 3u);
    EXPECT_FALSE(BattleInfoMgr::IsLock(0));
    // Nothing has been saved yet, so the table's own lock decides for each row.
    for (const BattleInfo& b : BattleInfoMgr::battleInfos()) EXPECT_EQ(BattleInfoMgr::IsLock(b.id), b.defaultLock) << b.id;
}

TEST_F(Ladder, AnOpenedOpponentStaysOpenInLaterRunsWhateverTheTableSays) {
    BattleInfoMgr::LoadRows({Row(0, 10, false), Row(1, 20, true), Row(2, 30, true)});
    // Beating opponent 0 opens 1 and no further. The rows passed to Restart still have 1 locked,
    // so finding it open there proves that the saved value wins.
    BattleInfoMgr::UnlockNextLevel(0);
    EXPECT_FALSE(BattleInfoMgr::IsLock(1));
    EXPECT_TRUE(BattleInfoMgr::IsLock(2));
    Restart({Row(0, 10, false), Row(1, 20, true), Row(2, 30, true)});
    EXPECT_FALSE(BattleInfoMgr::IsLock(1));
    EXPECT_TRUE(BattleInfoMgr::IsLock(2));

    // Damaged text: every opponent keeps the table's lock.
    StoredSettings::Set(StoredKeys::BattleData, "{\"list\": [");
    Restart({Row(0, 10, false), Row(1, 20, true)});
    EXPECT_TRUE(BattleInfoMgr::IsLock(1));
}

TEST_F(Ladder, BeatingTheLastOpponentOpensNothingButStillSaves) {
    BattleInfoMgr::LoadRows({Row(0, 10, false), Row(1, 20, false)});
    // Loading rows writes nothing; the first save comes with UnlockNextLevel.
    ASSERT_FALSE(StoredSettings::Has(StoredKeys::BattleData));
    BattleInfoMgr::UnlockNextLevel(1);
    // The stored value is the lock, so false means open. All rows are written, not just the one
    // that changed, and an id with no row reads as locked.
    EXPECT_EQ(StoredSettings::Get(StoredKeys::BattleData),
              R"({"list":[{"key":0,"value":false},{"key":1,"value":false}]})");
    EXPECT_TRUE(BattleInfoMgr::IsLock(2)) << "no opponent 2 appears";
}

TEST_F(Ladder, TheFeeIsTakenOnlyWhenItCanBePaidAndTheOpponentIsHandedOver) {
    BattleInfoMgr::LoadRows({Row(0, 100, false), Row(1, 20, true)});
    std::optional<BattleInfo> handed;
    BattleInfoMgr::useOpponent = [&](const BattleInfo& b) { handed = b; };

    ConstantData::SetChips(99);
    EXPECT_EQ(BattleInfoMgr::StartBattle(0), BattleInfoMgr::StartResult::NotEnoughChips);
    EXPECT_EQ(ConstantData::chips(), 99);
    EXPECT_FALSE(handed);
    EXPECT_EQ(BattleInfoMgr::RefusalText(BattleInfoMgr::StartResult::NotEnoughChips), "筹码不足！");

    // 500 chips would cover the fee of 20, so the refusal can come only from the lock, and it
    // costs nothing.
    ConstantData::SetChips(500);
    EXPECT_EQ(BattleInfoMgr::StartBattle(1), BattleInfoMgr::StartResult::Locked);
    EXPECT_EQ(ConstantData::chips(), 500);
    EXPECT_FALSE(BattleInfoMgr::RefusalText(BattleInfoMgr::StartResult::Locked).empty());

    // Exactly the fee is enough and leaves 0.
    ConstantData::SetChips(100);
    EXPECT_EQ(BattleInfoMgr::StartBattle(0), BattleInfoMgr::StartResult::Started);
    EXPECT_EQ(ConstantData::chips(), 0);
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->name, "对手0");
    ASSERT_TRUE(BattleInfoMgr::currentBattle);
    EXPECT_EQ(BattleInfoMgr::currentBattle->id, 0);
    EXPECT_EQ(GameManager::GType, GameType::AI);
    EXPECT_EQ(ConstantData::BattleSceneType, ConstantData::ToAI);
}

// The scenes hand the chosen opponent to the computer player: its row, its shot choice, and the
// easy opponents' drawn aim error.
TEST_F(Ladder, TheChosenOpponentReachesTheComputerPlayer) {
    testsupport::HeadlessWorld w;
    RegisterScenes();
    BattleInfoMgr::Load();
    ConstantData::SetChips(100000);
    // One id from each side of the limit at 3: opponent 1 gets a drawn aim error, opponent 5 the
    // degree of its row.
    for (int id : {1, 5}) {
        // Opening works from the opponent before, so passing id - 1 opens id itself, even with 2
        // to 4 never beaten.
        BattleInfoMgr::UnlockNextLevel(id - 1);
        ASSERT_EQ(BattleInfoMgr::StartBattle(id), BattleInfoMgr::StartResult::Started) << id;
        const std::optional<BattleInfo>& row = *AIPlayer::curBattleInfo;
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(row->id, id);
        EXPECT_EQ(*AIPlayer::canReboundHit, row->hookBall);
        if (id < 3) {
            const float d = *AIPlayer::degreeOffset;
            // The error is drawn from three values, so the test accepts any of them rather than
            // expecting one.
            EXPECT_TRUE(d == 0.02f || d == 0.03f || d == 0.04f) << d;
        } else {
            EXPECT_FLOAT_EQ(*AIPlayer::degreeOffset, row->degree);
        }
    }
    // The computer player's settings are static and would otherwise keep this opponent for later
    // tests.
    AIPlayer::ResetSettings();
}

}  // namespace
