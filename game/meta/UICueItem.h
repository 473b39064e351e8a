#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class UIShopPanel;

// A row of the shop's cue page: the cue's picture and name, its price when it is sold, and either
// the in-use mark or a button: "使用" (use) for a cue the player has or that costs nothing,
// "获取" (get) for one to buy.
class UICueItem : public engine::Component {
public:
    engine::Handle<engine::Image> imgIcon;
    engine::Handle<engine::Text> txtName;
    engine::Handle<engine::Text> txtPrice;
    engine::Handle<engine::GameObject> priceBadge;
    engine::Handle<engine::Button> btnGO;
    engine::Handle<engine::Text> btnText;
    engine::Handle<engine::GameObject> flagText;  // the in-use mark
    engine::Handle<UIShopPanel> parentPanel;

    int itemId = 0;
    int price = 0;  // 0 for cues that are not sold

    void SetData(int itemId, const std::string& name, int price);
    void Refresh();
    void OnClick();
    bool inUse() const;
    bool buyable() const;  // the button says "获取"
};

}  // namespace game
