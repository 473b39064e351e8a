#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

// One button of the in-game tool bar: an inventory item that changes the next shot. Pressing it
// spends one unit and leaves the button off until the next turn starts, so a turn takes at most
// one of each. The first press of a run opens a window that says what the item does.
class UIToolBarItem : public engine::Component {
public:
    engine::Handle<engine::Image> imgIcon;
    engine::Handle<engine::Text> txtNumber;
    int itemId = 0;

    // The explanation window of the first press: the item's id, and what confirming does. Filled
    // by the HUD that holds the bar; with nobody to ask, the item is used at once.
    static inline std::function<void(int itemId, std::function<void()> confirm)> openUseItemConfirm;
    // An interstitial advert with that window, unless the ad bridge is shielded (the ads' to fill).
    static inline std::function<void()> showInterstitial;
    // The bar's own explanation window, used while openUseItemConfirm is empty.
    std::function<void(int itemId, std::function<void()> confirm)> ownConfirm;

    bool enableBtn() const;
    void SetEnableBtn(bool on);
    // Shows the inventory count ("0" when the item is not held).
    void ShowCount(int count);
    int shownCount() const { return m_Shown; }

    // The button's press.
    void OnClick();
    // Spends one unit: the count it leaves is shown and the button turns off.
    void Use();

private:
    engine::Button* button() const;
    int m_Shown = 0;
};

}  // namespace game
