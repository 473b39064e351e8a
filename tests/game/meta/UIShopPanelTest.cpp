/*
 * Drives the shop panel through its buttons and checks the wallet, the held items, the cue in use
 * and what the cells show. Each test opens the panel on a bare canvas; a purchase goes from a
 * cell's button to the shared chips and item store, and the cell's texts are read back straight
 * afterwards. Some state is stored and some is counted per run, so the fixture clears the
 * in-memory managers and can imitate a restart. The stored settings that decide which cues are
 * listed must be written before the panel is opened.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ConstantData.h"
#include "game/core/LocalDateTime.h"
#include "game/core/StoredSettings.h"
#include "game/meta/ItemInfoMgr.h"
#include "game/meta/ItemMgr.h"
#include "game/meta/ShopInfoMgr.h"
#include "game/meta/UICueItem.h"
#include "game/meta/UIShopItem.h"
#include "game/meta/UIShopPanel.h"
#include "tests/support/HeadlessWorld.h"

using namespace game;

namespace {

class Shop : public ::testing::Test {
protected:
    void SetUp() override {
        ConstantData::ResetForTests();
        ItemMgr::ResetForTests();
        ItemInfoMgr::Load();
        ShopInfoMgr::Load();
        // The item counts rely on this: item 4 is expected to start at 0 in the purchase test.
        StoredSettings::Set(StoredKeys::FirstOpenTime, LocalDateTime::NowText());  // past the starter pack
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        m_Canvas = canvas->transform();
    }
    void TearDown() override {
        ItemMgr::ResetForTests();
        ConstantData::ResetForTests();
    }
    UIShopPanel* Open() {
        UIShopPanel* p = UIShopPanel::OpenShopPanel(m_Canvas);
        w.Step();
        return p;
    }
    // A later run of the app: what is stored stays, what is counted per run starts again.
    UIShopPanel* ReopenAfterRestart(UIShopPanel* old) {
        // The old panel goes first and the world gets a step, so that only the new panel is there
        // when its cells are searched.
        engine::Destroy(old->gameObject());
        w.Step();
        ItemMgr::ResetForTests();
        // Sold counts belong to the run and not to the panel. Without this call a sold-out row
        // would still be sold out in the new panel.
        ShopInfoMgr::ClearBuyCounts();
        ConstantData::ResetForTests();
        return Open();
    }
    // Cells may be empty or carry no shop row, so both are checked before the item id is compared.
    // The result is null when nothing on the panel sells the item.
    static UIShopItem* CellSelling(UIShopPanel* p, int itemId) {
        for (auto& h : p->itemCells)
            if (h && h->shopInfo() && h->shopInfo()->itemId == itemId) return h.Get();
        return nullptr;
    }
    // Both halves count: the sold-out sign is up and the buy button is gone.
    static bool SoldOut(UIShopItem* cell) { return cell->stopSelling->activeSelf() && !cell->btnGO->gameObject()->activeSelf(); }

    testsupport::TempDataDir dir;
    testsupport::HeadlessWorld w;
    engine::Transform* m_Canvas = nullptr;
};

TEST_F(Shop, TheFirstOpeningListsTheStarterCueInUse) {
    UIShopPanel* p = Open();
    EXPECT_EQ(UIShopPanel::useCue(), 7);
    ASSERT_NE(p->FindCueItem(7), nullptr);
    EXPECT_TRUE(p->FindCueItem(7)->inUse());
    EXPECT_TRUE(p->FindCueItem(7)->flagText->activeSelf());
    EXPECT_FALSE(p->ContainsCueItem(8)) << "not before the activity prize";
    EXPECT_FALSE(p->ContainsCueItem(9)) << "not before the rating";
    // The sold cues follow, with their prices and a "get" button.
    for (const ShopInfo& row : ShopInfoMgr::shopInfos())
        if (ItemInfoMgr::GetInfo(row.itemId)->type == static_cast<int>(ItemType::Cue)) {
            // Rows of other item types are passed over; each cue row must have a cell of its own,
            // found by the item id and not by position.
            UICueItem* cell = p->FindCueItem(row.itemId);
            ASSERT_NE(cell, nullptr) << row.itemId;
            EXPECT_EQ(cell->price, row.price);
            EXPECT_EQ(cell->btnText->text(), "获取");
            EXPECT_TRUE(cell->priceBadge->activeSelf());
        }
    EXPECT_FALSE(p->showCuePanel);
    EXPECT_TRUE(p->commonPanel->activeSelf());
    p->SwitchPanel(true);
    EXPECT_TRUE(p->cuePanel->activeSelf());
    EXPECT_FALSE(p->commonPanel->activeSelf());
}

struct StarCueCase {
    const char* name;
    int inUse;  // -1: never chosen
    int expect;
};

TEST_F(Shop, TheActivityCueIsTakenIntoUseOverTheFreeCuesOnly) {
    // Cues 7 and 9 are free, so the prize cue 8 replaces them; cue 10 was paid for and stays in
    // use.
    const StarCueCase cases[] = {{"never chosen", -1, 8}, {"starter in use", 7, 8}, {"rating cue in use", 9, 8}, {"bought cue in use", 10, 10}};
    for (const StarCueCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets empty storage, or the cue chosen in the case before would still be
        // stored. The first-open time has to be written again for the same reason.
        testsupport::TempDataDir fresh;
        StoredSettings::Set(StoredKeys::FirstOpenTime, LocalDateTime::NowText());
        ItemMgr::ResetForTests();
        // For -1 nothing is written at all, which is the state of a player who never chose a cue.
        if (c.inUse != -1) UIShopPanel::SetUseCue(c.inUse);
        // The prize is stored before the panel opens, because the opening is what lists cue 8 and
        // may take it into use.
        StoredSettings::Set(StoredKeys::ActivityPrize, 5, 1);
        UIShopPanel* p = Open();
        EXPECT_TRUE(p->ContainsCueItem(8));
        EXPECT_EQ(p->FindCueItem(8)->btnText->text(), "使用") << "a prize cue costs nothing";
        EXPECT_EQ(UIShopPanel::useCue(), c.expect);
        engine::Destroy(p->gameObject());
        w.Step();
    }
}

TEST_F(Shop, BuyingACuePaysForItAndPutsItInUse) {
    UIShopPanel* p = Open();
    p->SwitchPanel(true);
    UICueItem* cue = p->FindCueItem(10);
    ASSERT_NE(cue, nullptr);
    // One chip short is the closest refusal: the window opens, while the wallet and the cue in use
    // stay as they were.
    ConstantData::SetChips(cue->price - 1);
    cue->btnGO->Press();
    EXPECT_TRUE(p->notEnoughWnd->activeSelf());
    EXPECT_EQ(ConstantData::chips(), cue->price - 1);
    EXPECT_EQ(UIShopPanel::useCue(), 7);
    p->BackToMain();

    // Five chips above the price make the payment exact to check: 5 must remain, and still remain
    // after the free changes of cue below.
    ConstantData::SetChips(cue->price + 5);
    cue->btnGO->Press();
    EXPECT_EQ(ConstantData::chips(), 5);
    EXPECT_EQ(UIShopPanel::useCue(), 10);
    EXPECT_EQ(ItemMgr::instance().CountOf(10), 1);
    EXPECT_TRUE(cue->flagText->activeSelf());
    EXPECT_FALSE(cue->btnGO->gameObject()->activeSelf());
    EXPECT_FALSE(p->FindCueItem(7)->flagText->activeSelf());
    EXPECT_EQ(p->FindCueItem(7)->btnText->text(), "使用");

    // Going back to the starter costs nothing, and the bought cue can be used again for free.
    p->FindCueItem(7)->btnGO->Press();
    EXPECT_EQ(UIShopPanel::useCue(), 7);
    EXPECT_EQ(cue->btnText->text(), "使用");
    cue->btnGO->Press();
    EXPECT_EQ(ConstantData::chips(), 5);
    EXPECT_EQ(UIShopPanel::useCue(), 10);
}

TEST_F(Shop, AStaminaRowSellsItsStockOncePerRun) {
    const ShopInfo* row = nullptr;
    for (const ShopInfo& r : ShopInfoMgr::shopInfos())
        if (ItemInfoMgr::GetInfo(r.itemId)->type == static_cast<int>(ItemType::Power)) row = &r;
    ASSERT_NE(row, nullptr);
    const int stock = row->count, per = ItemInfoMgr::GetInfo(row->itemId)->value;
    // Money for one unit more than the stock, so the refusal at the end can only come from the
    // stock and not from an empty wallet.
    ConstantData::SetChips(row->price * (stock + 1));
    ConstantData::SetPhysical(3);
    UIShopPanel* p = Open();
    UIShopItem* cell = CellSelling(p, row->itemId);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->stockAndHave->text(), "库存:");
    EXPECT_EQ(cell->txtNumber->text(), std::to_string(stock));
    for (int k = 1; k <= stock; ++k) {
        cell->btnGO->Press();
        EXPECT_TRUE(p->confirmWnd->activeSelf());
        // Each purchase opens the confirmation window; closing it makes the next round's check
        // prove a new one.
        p->BackToMain();
        EXPECT_EQ(cell->txtNumber->text(), std::to_string(stock - k));
    }
    EXPECT_EQ(ConstantData::physical(), 3 + stock * per) << "stamina is paid out, not kept";
    EXPECT_EQ(ConstantData::chips(), row->price);
    EXPECT_TRUE(SoldOut(cell));
    // The button is hidden by now, so the handler is called directly to show that it refuses a
    // sold-out row by itself.
    cell->OnClickBuy();
    EXPECT_EQ(ConstantData::chips(), row->price) << "nothing more is sold this run";

    p = ReopenAfterRestart(p);
    cell = CellSelling(p, row->itemId);
    EXPECT_FALSE(SoldOut(cell));
    EXPECT_EQ(cell->txtNumber->text(), std::to_string(stock));
}

TEST_F(Shop, AnItemBoughtIsHeldAndShownAndNotEnoughChipsChangesNothing) {
    UIShopPanel* p = Open();
    UIShopItem* cell = CellSelling(p, 4);
    ASSERT_NE(cell, nullptr);
    // This kind of row shows how many the player holds, where a stamina row shows the stock left.
    EXPECT_EQ(cell->stockAndHave->text(), "拥有:");
    EXPECT_EQ(cell->txtNumber->text(), "0");
    const int price = cell->shopInfo()->price;
    ConstantData::SetChips(price);
    cell->btnGO->Press();
    EXPECT_EQ(ConstantData::chips(), 0);
    EXPECT_EQ(ItemMgr::instance().CountOf(4), 1);
    EXPECT_EQ(cell->txtNumber->text(), "1");
    EXPECT_EQ(p->txtChips->text(), "0") << "the chips shown follow the wallet";
    // The confirmation of the first purchase is closed here, so that finding it closed after the
    // refused second one means something.
    p->BackToMain();
    cell->btnGO->Press();
    EXPECT_TRUE(p->notEnoughWnd->activeSelf());
    EXPECT_FALSE(p->confirmWnd->activeSelf());
    EXPECT_EQ(ItemMgr::instance().CountOf(4), 1);
}

}  // namespace
