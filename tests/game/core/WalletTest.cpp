#include <gtest/gtest.h>

#include "engine/io/KeyValueStore.h"
#include "game/core/ConstantData.h"
#include "game/core/Stamina.h"
#include "game/core/Wallet.h"
#include "tests/support/HeadlessWorld.h"

using game::ConstantData;
using game::Stamina;
using game::Wallet;

namespace {

class PlayerModels : public ::testing::Test {
protected:
    void SetUp() override { ConstantData::ResetForTests(); }
    void TearDown() override { ConstantData::ResetForTests(); }
    int Committed(const char* key) const { return engine::KeyValueStore(dir.path() + "/prefs.sqlite").GetInt(key, -999); }
    testsupport::TempDataDir dir;
};

// A price is paid only in full: one chip short changes nothing and raises nothing; the exact
// amount is taken, saved and announced; a negative price is refused rather than paid out.
TEST_F(PlayerModels, SpendingTakesTheWholePriceOrNothing) {
    struct Case {
        const char* what;
        std::function<void(int)> set;
        std::function<int()> get;
        std::function<bool(int)> spend;
        engine::Delegate0Args& changed;
        const char* key;
    };
    Wallet& wallet = Wallet::Instance();
    Stamina& stamina = Stamina::Instance();
    const Case cases[] = {
        {"chips", [&](int v) { wallet.SetChips(v); }, [&] { return wallet.chips(); }, [&](int c) { return wallet.Spend(c); },
         ConstantData::onChangeChips, "LastChip"},
        {"stamina", [&](int v) { stamina.Set(v); }, [&] { return stamina.value(); }, [&](int c) { return stamina.Spend(c); },
         ConstantData::onChangePhysical, "LastPhysical"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set(99);
        int events = 0;
        c.changed.Add(this, [&] { ++events; });
        EXPECT_FALSE(c.spend(100));
        EXPECT_FALSE(c.spend(-5));
        EXPECT_EQ(c.get(), 99);
        EXPECT_EQ(events, 0);
        c.set(100);
        EXPECT_TRUE(c.spend(100));
        EXPECT_EQ(c.get(), 0);
        EXPECT_EQ(Committed(c.key), 0);
        EXPECT_EQ(events, 2);
        c.changed.Remove(this);
    }
}

// The models and ConstantData's front doors are one value: earning through one is seen by the
// other, and a fresh read after a reset finds what was saved.
TEST_F(PlayerModels, FrontDoorsAndModelsShareOneStoredValue) {
    ConstantData::SetChips(150);
    Wallet::Instance().Earn(50);
    EXPECT_EQ(ConstantData::chips(), 200);
    Stamina::Instance().Add(25);
    EXPECT_EQ(ConstantData::physical(), 45);  // rewards may go past the maximum
    EXPECT_TRUE(Stamina::Instance().Full());
    ConstantData::ResetForTests();
    EXPECT_EQ(Wallet::Instance().chips(), 200);
    EXPECT_EQ(Stamina::Instance().value(), 45);
}

}  // namespace
