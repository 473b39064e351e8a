/*
 * Checks how a game type and opponent become a gift, and how that gift reaches the inventory.
 * GiftMgr::ChooseGift looks for a matching row and falls back to a weighted table;
 * GiftMgr::GiveGift opens a UIGetItemWnd under the canvas, which grants by itself once it has
 * opened. A window opened by hand instead reports through two callbacks. The managers hold static
 * state, so the fixture fills them with small tables before a test and resets the shared data
 * afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ConstantData.h"
#include "game/core/StoredSettings.h"
#include "game/meta/GiftMgr.h"
#include "game/meta/ItemInfoMgr.h"
#include "game/meta/ItemMgr.h"
#include "game/meta/UIGetItemWnd.h"
#include "tests/support/HeadlessWorld.h"

using namespace game;

namespace {

// Strength is a kind that stays in the inventory, so CountOf can see the grant. A paid-out kind
// such as chips would leave the count at 0.
ItemInfo Kept(int id) {
    ItemInfo i;
    i.id = id;
    i.name = "item" + std::to_string(id);
    i.type = static_cast<int>(ItemType::Strength);
    return i;
}

class Gifts : public ::testing::Test {
protected:
    void SetUp() override {
        ConstantData::ResetForTests();
        ItemMgr::ResetForTests();
        StoredSettings::Set(StoredKeys::FirstOpenTime, "2020-01-01 00:00:00");  // no starter pack
        ItemInfoMgr::SetInfosForTests({Kept(2), Kept(3), Kept(4), Kept(6)});
        // Two rows name opponent "4", so a pick of item 3 rather than item 2 shows that the
        // earlier row wins. In the weighted table the row for item 2 has weight 0, which makes the
        // random fallback predictable: item 4, five units.
        GiftMgr::SetForTests({{1, 0, "-1", 6, 1}, {2, 1, "1", 4, 1}, {3, 1, "4", 3, 2}, {4, 1, "4", 2, 9}},
                             {{1, 2, 1, 0}, {2, 4, 5, 1}});
        engine::GameObject* go = engine::GameObject::Create("Canvas");
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Canvas>();
        canvas = go->transform();
    }
    void TearDown() override {
        ItemMgr::ResetForTests();
        ConstantData::ResetForTests();
    }
    // Members are built in this order and destroyed in reverse, so the directory object outlives
    // the world.
    testsupport::TempDataDir dir;
    testsupport::HeadlessWorld hw;
    engine::Transform* canvas = nullptr;
};

TEST_F(Gifts, TheGiftFollowsTheGameTypeAndFallsBackToTheWeightedItems) {
    struct Case {
        GameType type;
        int opponent, itemId, count;
    } cases[] = {
        {GameType::AI, 4, 3, 2},         // the first row for opponent 4
        {GameType::Mission, 0, 6, 1},    // missions share the "-1" row
        {GameType::QuickFire, 0, 4, 1},  // quick fire is battle row "1"
        {GameType::AI, 5, 4, 5},         // no row: the weighted table (only item 4 has weight)
        {GameType::Standard, 0, 4, 5},
    };
    for (const Case& c : cases) {
        auto gift = GiftMgr::ChooseGift(c.type, c.opponent);
        ASSERT_TRUE(gift);
        EXPECT_EQ(gift->itemId, c.itemId) << static_cast<int>(c.type) << " " << c.opponent;
        EXPECT_EQ(gift->count, c.count);
    }
    // With both tables empty there is no fallback either: the choice is empty and GiveGift reports
    // false.
    GiftMgr::SetForTests({}, {});
    EXPECT_FALSE(GiftMgr::ChooseGift(GameType::AI, 4));
    EXPECT_FALSE(GiftMgr::GiveGift(canvas, GameType::AI, 4));
}

TEST_F(Gifts, TheAutomaticWindowGrantsWithoutATouchAndThenGoes) {
    ASSERT_TRUE(GiftMgr::GiveGift(canvas, GameType::AI, 4));
    auto* wnd = canvas->Find("UIGetItemWnd")->gameObject()->GetComponent<UIGetItemWnd>();
    EXPECT_FALSE(wnd->okBtnGO->activeSelf()) << "no OK button in automatic mode";
    EXPECT_FALSE(wnd->imgIcon->parent()->gameObject()->activeSelf()) << "the picture waits for the opening";
    EXPECT_EQ(ItemMgr::instance().CountOf(3), 0);
    // Time passes only through the world's steps, so a little over the opening time reaches the
    // grant but not the automatic hiding.
    hw.RunSeconds(UIGetItemWnd::OPEN_SECONDS + 0.1f);
    EXPECT_TRUE(wnd->imgIcon->parent()->gameObject()->activeSelf());
    EXPECT_EQ(ItemMgr::instance().CountOf(3), 2);
    hw.RunSeconds(UIGetItemWnd::AUTO_HIDE_SECONDS + 0.5f);
    // The window has left the canvas by now, so wnd must not be used below this line.
    EXPECT_EQ(canvas->Find("UIGetItemWnd"), nullptr);
    EXPECT_EQ(ItemMgr::instance().CountOf(3), 2) << "granted once";
}

TEST_F(Gifts, AManualWindowGrantsOnlyOnOKAndClosingRunsTheCloseAction) {
    int ok = 0, closed = 0;
    UIGetItemWnd* wnd = UIGetItemWnd::Open(canvas, 2, 1, [&] { ++ok; }, [&] { ++closed; }, false);
    hw.RunSeconds(1.0f);
    EXPECT_TRUE(wnd->okBtnGO->activeSelf());
    EXPECT_EQ(ok, 0);
    wnd->okBtnGO->GetComponent<engine::Button>()->Press();
    // The close click comes after OK has already settled the window, so it must not run the second
    // callback.
    wnd->ClickClose();
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(closed, 0) << "one way out of the window";

    // The counters carry over from the first window: ok stays at 1 while closed goes from 0 to 1.
    UIGetItemWnd* other = UIGetItemWnd::Open(canvas, 2, 1, [&] { ++ok; }, [&] { ++closed; }, false);
    hw.RunSeconds(1.0f);
    other->window->Find("BackButton")->gameObject()->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ok, 1);
}

}  // namespace
