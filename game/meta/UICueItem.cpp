/*
 * Fills a cue's row in the shop and handles its button: a tap buys the cue if it is sold and not
 * owned, and puts it to use either way.
 */
#include "game/meta/UICueItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Wallet.h"
#include "game/meta/ItemMgr.h"
#include "game/meta/UIShopPanel.h"

namespace game {

// The price is stored before Refresh, which needs it through buyable to choose the button's
// caption.
void UICueItem::SetData(int id, const std::string& name, int cost) {
    itemId = id;
    price = cost;
    if (engine::Text* t = txtName.Get()) t->SetText(name);
    if (engine::GameObject* badge = priceBadge.Get()) badge->SetActive(price > 0);
    if (engine::Text* t = txtPrice.Get()) t->SetText(std::to_string(price));
    Refresh();
}

bool UICueItem::inUse() const { return UIShopPanel::useCue() == itemId; }

// A price of 0 makes this false even when the player owns none.
bool UICueItem::buyable() const { return price > 0 && ItemMgr::instance().CountOf(itemId) <= 0; }

void UICueItem::Refresh() {
    const bool used = inUse();
    if (engine::Button* b = btnGO.Get()) b->gameObject()->SetActive(!used);
    if (engine::GameObject* flag = flagText.Get()) flag->SetActive(used);
    if (engine::Text* t = btnText.Get()) t->SetText(buyable() ? "获取" : "使用");
}

void UICueItem::OnClick() {
    engine::LoggerHelper::Info("click buy", false);
    UIShopPanel* panel = parentPanel.Get();
    if (buyable()) {
        if (!Wallet::Instance().CanAfford(price)) {
            if (panel) panel->OpenNotEnoughWnd();
            return;
        }
        ItemMgr::instance().AddItem(itemId, 1);
        // The cue is added and selected before the list is refreshed, so the rows are redrawn from
        // the new state. A player who can't afford it has already been turned away.
        UIShopPanel::SetUseCue(itemId);
        if (panel) panel->RefreshCueList();
        Wallet::Instance().Spend(price);
        return;
    }
    UIShopPanel::SetUseCue(itemId);
    if (panel) panel->RefreshCueList();
}

}  // namespace game
