// The economy, the meta-game and the ads as the running game connects them.
#include <gtest/gtest.h>

#include "game/ads/AdCallback.h"
#include "game/config/BattleInfo.h"
#include "game/core/ConstantData.h"
#include "game/core/LadderHooks.h"
#include "game/meta/BattleInfoMgr.h"
#include "game/meta/CommonConfig.h"
#include "game/meta/LuckyConfig.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MetaHookups.h"
#include "tests/support/HeadlessWorld.h"

namespace game {
namespace {

// Fires the game's ladder hook and ad callback by hand and reads the effect back from
// BattleInfoMgr, LuckyConfig and ConstantData. Their state is static, so the fixture resets it
// before and after each test.
BattleInfo Opponent(int id, bool locked) {
    BattleInfo b;
    b.id = id;
    b.name = "row" + std::to_string(id);
    b.defaultLock = locked;
    return b;
}

class MetaHookups : public ::testing::Test {
protected:
    void SetUp() override {
        ConstantData::ResetForTests();
        BattleInfoMgr::ResetForTests();
        LuckyConfig::ResetForTests();
        SetSceneVisuals(false);
        RegisterScenes();
    }
    void TearDown() override {
        BattleInfoMgr::ResetForTests();
        LuckyConfig::ResetForTests();
        ConstantData::ResetForTests();
    }
    testsupport::TempDataDir data;
    testsupport::HeadlessWorld hw;
};

TEST_F(MetaHookups, AWonLadderBattleOpensTheNextOpponentForGood) {
    BattleInfoMgr::LoadRows({Opponent(0, false), Opponent(1, false), Opponent(2, true)});
    ASSERT_TRUE(BattleInfoMgr::IsLock(2));
    // The test connects nothing itself, so SetUp must be enough for the hook to be heard. Beating
    // opponent 1 opens opponent 2.
    LadderHooks::opponentBeaten.Invoke(1);
    EXPECT_FALSE(BattleInfoMgr::IsLock(2));
    // Forgets the state in memory; the reloaded row says locked again, so only the store can
    // answer otherwise.
    BattleInfoMgr::ResetForTests();
    BattleInfoMgr::LoadRows({Opponent(0, false), Opponent(1, false), Opponent(2, true)});
    EXPECT_FALSE(BattleInfoMgr::IsLock(2)) << "stored";
}

TEST_F(MetaHookups, AWatchedDrawVideoPaysItsDrawsOnceHoweverOftenScenesConnect) {
    CommonConfigInfo common;
    common.dayFreeDrawCount = 1;
    common.addDrawCountVal = 2;
    common.addDrawCountSpan = 1800;
    LuckyConfig::SetForTests({}, common);
    ConnectVideoRewards();
    ConnectVideoRewards();  // the launch scene, loaded again
    ASSERT_EQ(ConstantData::extraDrawCount(), -1);
    AdCallback::rewards().VedioPlayedCallback_Draw.Invoke();
    // The count goes from -1 to addDrawCountVal itself, not to -1 + 2 = 1, and the second
    // connection does not pay again.
    EXPECT_EQ(ConstantData::extraDrawCount(), 2);
    EXPECT_GT(LuckyConfig::lastDrawVideoTime(), 0);
    // The configured span is 1800 s; the tolerance accepts 1799 to 1803, as real time passes
    // between the calls.
    EXPECT_NEAR(LuckyConfig::GetDrawDateTimeSpan(), 1801, 2);
}

}  // namespace
}  // namespace game
