#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/config/ShopInfo.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class UIShopPanel;

// A cell of the shop's item page, bound to one shop row: the item, its price, and the stock left
// this run (stamina rows) or the count held (the others), with a buy button.
class UIShopItem : public engine::Component {
public:
    engine::Handle<engine::Image> imgIcon;
    engine::Handle<engine::Text> txtName;
    engine::Handle<engine::Text> txtDesc;
    engine::Handle<engine::Text> txtPrice;
    engine::Handle<engine::Text> txtNumber;
    engine::Handle<engine::GameObject> stopSelling;  // the sold-out label
    engine::Handle<engine::Text> stockAndHave;       // "库存:" or "拥有:"
    engine::Handle<engine::Button> btnGO;
    engine::Handle<UIShopPanel> parentPanel;

    const std::optional<ShopInfo>& shopInfo() const { return m_ShopInfo; }
    // Binds the row; the cell shows it when the item page is up (else it only remembers it).
    void SetShopInfo(const ShopInfo& row);
    // Shows the bound row again (the page came up, the inventory changed).
    void Show();
    void OnClickBuy();

private:
    bool IsStaminaRow() const;
    void ShowSoldOut(bool soldOut);
    std::optional<ShopInfo> m_ShopInfo;
};

}  // namespace game
