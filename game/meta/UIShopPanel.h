#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace game {

struct ItemInfo;
class UICueItem;
class UIShopItem;

// The shop of the launch screen: an item page that sells the shop table's items for chips, and a
// cue page that picks the cue drawn in games ("USE_CUE") and sells the others.
class UIShopPanel : public engine::Component {
public:
    // Opens the shop over `parent` (a canvas or a panel of one) on its item page.
    static UIShopPanel* OpenShopPanel(engine::Transform* parent);

    // What the shop asks of the launch screen; empty slots fall back to the shop's own windows.
    static inline std::function<void()> openLucklyPanel;
    static inline std::function<void()> openNotEnoughWnd;
    // Hides the banner advert when the shop's window closes (the ads' to fill).
    static inline std::function<void()> hideBanner;

    engine::Handle<engine::Text> txtChips;
    engine::Handle<engine::Text> m_Physical;
    engine::Handle<engine::Image> m_PhysicalBar;
    engine::Handle<engine::Text> m_PhysicalCooldownText;
    engine::Handle<engine::GameObject> confirmWnd;
    engine::Handle<engine::Image> confirmItemIcon;
    engine::Handle<engine::Text> confirmItemName;
    engine::Handle<engine::GameObject> notEnoughWnd;
    engine::Handle<engine::GameObject> commonPanel;
    engine::Handle<engine::GameObject> cuePanel;
    engine::Handle<engine::Transform> cueContent;
    engine::Handle<engine::Image> switchCueBtn;
    engine::Handle<engine::Image> buyItemBtn;
    std::vector<engine::Handle<UIShopItem>> itemCells;
    std::vector<engine::Handle<UICueItem>> cutItemList;
    bool showCuePanel = false;

    // The cue in use: "USE_CUE", or -1 while none was ever chosen.
    static int useCue();
    static void SetUseCue(int itemId);

    void SwitchPanel(bool showCue);
    void RefreshCueList();
    void RefreshItemList();
    void OpenNotEnoughWnd();
    void OpenConfirmWnd(const ItemInfo& item);
    void OpenLucklyPanel();
    void GetFreeChips();
    void BackToMain();
    void Close();
    bool ContainsCueItem(int itemId) const;
    UICueItem* CreateCueItem(int itemId);
    UICueItem* FindCueItem(int itemId) const;
    // A cue's picture by its icon name ("Cue_10").
    static std::shared_ptr<engine::Sprite> GetCueSprite(const std::string& name);
    // The picture of an item's icon (cues under "Cues/", the others under "Icons/").
    static std::shared_ptr<engine::Sprite> GetIconSprite(const ItemInfo& item);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void AddCueItem();
    void ShowChips();
    void ShowPhysical();
    bool m_Subscribed = false;
};

}  // namespace game
