/*
 * Shows one shop row in a cell and carries out its purchase. SetShopInfo stores the row, Show
 * writes it into the widgets, and OnClickBuy moves chips and items, then updates the cell and asks
 * the panel for a confirmation. Stamina rows are limited by a purchase count, while the others
 * show how many are held.
 */
#include "game/meta/UIShopItem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Wallet.h"
#include "game/meta/ItemMgr.h"
#include "game/meta/ShopInfoMgr.h"
#include "game/meta/UIShopPanel.h"

namespace game {

bool UIShopItem::IsStaminaRow() const {
    if (!m_ShopInfo) return false;
    const auto item = ShopInfoMgr::itemInfo(*m_ShopInfo);
    return item && item->type == static_cast<int>(ItemType::Power);
}

void UIShopItem::SetShopInfo(const ShopInfo& row) {
    m_ShopInfo = row;
    UIShopPanel* panel = parentPanel.Get();
    if (panel && panel->showCuePanel) return;  // shown when the item page comes up
    Show();
}

// The label and the buy button occupy the same spot, so exactly one of them is switched on.
void UIShopItem::ShowSoldOut(bool soldOut) {
    if (engine::GameObject* label = stopSelling.Get()) label->SetActive(soldOut);
    if (engine::Button* buy = btnGO.Get()) buy->gameObject()->SetActive(!soldOut);
}

void UIShopItem::Show() {
    if (!m_ShopInfo) return;
    const auto item = ShopInfoMgr::itemInfo(*m_ShopInfo);
    if (!item) return;
    if (engine::Text* t = txtName.Get()) t->SetText(item->name);
    if (engine::Text* t = txtDesc.Get()) t->SetText(item->desc);
    if (engine::Text* t = txtPrice.Get()) t->SetText(std::to_string(m_ShopInfo->price));
    if (engine::Image* icon = imgIcon.Get()) icon->sprite = UIShopPanel::GetIconSprite(*item);
    ShowSoldOut(false);
    if (IsStaminaRow()) {
        // The stock is what the row allows minus what was bought: a count of 5 with 2 bought
        // leaves 3. It is held at 0 if more were bought than the row now allows.
        const int left = std::max(0, m_ShopInfo->count - ShopInfoMgr::GetBuyCount(m_ShopInfo->id));
        if (engine::Text* t = stockAndHave.Get()) t->SetText("库存:");
        if (engine::Text* t = txtNumber.Get()) t->SetText(std::to_string(left));
        if (left == 0) ShowSoldOut(true);
    } else {
        if (engine::Text* t = stockAndHave.Get()) t->SetText("拥有:");
        if (engine::Text* t = txtNumber.Get()) t->SetText(std::to_string(ItemMgr::instance().CountOf(item->id)));
    }
}

// Every check comes before the first change, so an early return leaves chips, inventory and
// purchase count as they were. A sold-out row returns before the price check and so never opens
// the not-enough window.
void UIShopItem::OnClickBuy() {
    if (!m_ShopInfo) return;
    const ShopInfo row = *m_ShopInfo;
    const auto item = ShopInfoMgr::itemInfo(row);
    UIShopPanel* panel = parentPanel.Get();
    if (!item) return;
    if (IsStaminaRow() && ShopInfoMgr::GetBuyCount(row.id) >= row.count) return;  // sold out this run
    if (!Wallet::Instance().CanAfford(row.price)) {
        engine::LoggerHelper::Info("筹码不够", false);
        if (panel) panel->OpenNotEnoughWnd();
        return;
    }
    const int held = ItemMgr::instance().AddItem(row.itemId, 1);
    Wallet::Instance().Spend(row.price);
    const int bought = ShopInfoMgr::AddBuyCount(row.id);
    if (IsStaminaRow()) {
        // With a count of 5, the fifth purchase makes bought 5: the button gives way to the label
        // and the number becomes 0.
        if (bought >= row.count) ShowSoldOut(true);
        if (row.count - bought >= 0)
            if (engine::Text* t = txtNumber.Get()) t->SetText(std::to_string(row.count - bought));
    } else if (held > 0) {
        if (engine::Text* t = txtNumber.Get()) t->SetText(std::to_string(held));
    }
    if (panel) panel->OpenConfirmWnd(*item);
}

}  // namespace game
