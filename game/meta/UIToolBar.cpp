/*
 * Builds the in-game bar of usable items and keeps its buttons in step with the inventory. Build
 * makes one cell per item from the item table and gives each a press handler and a way to open a
 * confirm window over the HUD; the bar component goes on last. From then on the component works
 * from m_Items, a list of handles gathered by walking its own children: Start writes the counts
 * and button states, and the enableItemToolBar hook later re-enables whatever is still in stock.
 */
#include "game/meta/UIToolBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/ItemInfoMgr.h"
#include "game/meta/ItemMgr.h"
#include "game/meta/UIToolBarItem.h"
#include "game/rules/BattleHooks.h"
#include "game/ui/Theme.h"
#include "game/ui/UIDefs.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

constexpr float kCell = 64;
constexpr float kGap = 8;

// The items a turn can use, in the order the bar shows them.
std::vector<ItemInfo> ShotItems() {
    std::vector<ItemInfo> out;
    // The outer loop fixes the bar's order, whatever order the table has. A type without a row
    // simply gets no cell.
    for (ItemType t : {ItemType::GuideLines, ItemType::Strength, ItemType::Rotate})
        for (const ItemInfo& row : ItemInfoMgr::itemInfos())
            if (row.type == static_cast<int>(t)) {
                out.push_back(row);
                // Stops at the first row of a type, so a second row of the same type never reaches
                // the bar.
                break;
            }
    return out;
}

// The window of the first press: the item's picture, name and what it does, use or not.
class UseItemWindow {
public:
    // Builds the window under `root` and returns at once; `confirm` runs only if the use button is
    // pressed.
    static void Open(Transform* root, int itemId, std::function<void()> confirm) {
        const Theme& theme = Theme::Get();
        // An id with no row still opens the window, with a blank name and description and no
        // picture.
        const std::optional<ItemInfo> row = ItemInfoMgr::GetInfo(itemId);
        GameObject* wnd = BuildRect(root, "UseItemConfirm")->gameObject();
        BuildImage(wnd->transform(), {.name = "Backdrop", .color = theme.palette.backdrop, .raycastTarget = true});
        PanelDef panel;
        panel.name = "Window";
        panel.rect = RectDef::Centered({0, 0}, {560, 380});
        panel.background = ImageDef::Panel(theme.radius.window);
        panel.images.push_back({.name = "Icon",
                                .rect = RectDef::At({0.5f, 1}, {0.5f, 1}, {0, -36}, {96, 96}),
                                .sprite = row ? engine::Sprite::Find("Icons/" + row->icon) : nullptr});
        panel.texts.push_back({.name = "Name",
                               .rect = RectDef::Span({0, 1}, {1, 1}, {0.5f, 1}, {0, -140}, {0, 44}),
                               .text = row ? row->name : std::string(),
                               .size = theme.text.title,
                               .title = true,
                               .color = theme.palette.gold,
                               .style = engine::FontStyle::Bold});
        panel.texts.push_back({.name = "Desc",
                               .rect = RectDef::Span({0, 1}, {1, 1}, {0.5f, 1}, {0, -192}, {-48, 40}),
                               .text = row ? row->desc : std::string(),
                               .size = theme.text.body});
        // The buttons hold a handle rather than the raw pointer, so a close that comes after the
        // window is gone does nothing.
        engine::Handle<GameObject> handle(wnd);
        auto close = [handle] {
            if (GameObject* g = handle.Get()) engine::Destroy(g);
        };
        ButtonDef use;
        use.name = "Use";
        use.rect = RectDef::At({0.5f, 0}, {0.5f, 0}, {110, 28}, {200, 72});
        use.text = "使用";
        use.onClick = [close, confirm] {
            close();
            confirm();
        };
        // Copies the use button, so whatever isn't overridden below stays shared, and onClick must
        // be replaced or cancelling would use the item. The offsets of 110 and -110 with a width
        // of 200 leave 20 between the two.
        ButtonDef cancel = use;
        cancel.name = "Cancel";
        cancel.rect = RectDef::At({0.5f, 0}, {0.5f, 0}, {-110, 28}, {200, 72});
        cancel.text = "取消";
        cancel.onClick = close;
        panel.buttons = {cancel, use};
        BuildPanel(wnd->transform(), panel);
    }
};

}  // namespace

UIToolBar* UIToolBar::Build(Transform* hudRoot) {
    // Must come before ShotItems, which reads the table and would return nothing from an empty
    // one.
    if (ItemInfoMgr::itemInfos().empty()) ItemInfoMgr::Load();
    const Theme& theme = Theme::Get();
    const Theme::Palette& p = theme.palette;
    // One row in the bottom-right corner, under the ball tray and the spin panel: clear of the
    // table, and low enough that a touch just below the spin panel never lands on an item.
    const std::vector<ItemInfo> items = ShotItems();
    // Three items give 64 * 3 + 8 * 2 = 208. The check for zero matters because size() is unsigned
    // and size() - 1 would wrap to a huge number.
    const float width = kCell * items.size() + kGap * (items.size() > 0 ? items.size() - 1 : 0);
    GameObject* bar = BuildRect(hudRoot, "ItemToolBar", RectDef::At({1, 0}, {1, 0}, {-12, 6}, {width, kCell}))->gameObject();
    engine::Handle<Transform> root(hudRoot);
    for (size_t i = 0; i < items.size(); ++i) {
        // Cell centres are measured from the middle of the bar: with three items and a width of
        // 208 they fall at -72, 0 and 72.
        const float x = -width * 0.5f + kCell * 0.5f + i * (kCell + kGap);
        const float y = 0;
        ImageDef ground = ImageDef::RoundedRect("Item" + std::to_string(items[i].id), RectDef::Centered({x, y}, {kCell, kCell}),
                                                theme.radius.small, p.button)
                              .TakingPointer();
        ground.sprite = engine::Sprite::Find("Icons/" + items[i].icon);
        // White leaves the picture's own colours untinted; without a picture the cell stays a
        // plain rectangle in the button colour.
        if (ground.sprite) ground.color = engine::Colors::white;
        engine::Image* icon = BuildImage(bar->transform(), ground);
        auto* button = icon->gameObject()->AddComponent<engine::Button>();
        auto* item = icon->gameObject()->AddComponent<UIToolBarItem>();
        item->imgIcon = icon;
        item->itemId = items[i].id;
        // The window hangs from the HUD root, not from the bar. If the root is already gone, no
        // window opens and `confirm` is dropped.
        item->ownConfirm = [root](int id, std::function<void()> confirm) {
            if (Transform* r = root.Get()) UseItemWindow::Open(r, id, std::move(confirm));
        };
        button->onClick.Add(item, [item] { item->OnClick(); });
        engine::Image* badge = BuildImage(icon->transform(), ImageDef::RoundedRect("Badge", RectDef::At({1, 1}, {0.5f, 0.5f}, {-6, -6}, {40, 30}),
                                                                                   theme.radius.small, p.gold));
        item->txtNumber = BuildText(badge->transform(), {.name = "Number",
                                                          .size = theme.text.caption,
                                                          .color = p.chrome,
                                                          .style = engine::FontStyle::Bold});
    }
    // Added after the cells, so they are already children when Collect looks for them.
    return bar->AddComponent<UIToolBar>();
}

void UIToolBar::Awake() {
    // Registered under `this`, the key OnDestroy removes it by; without that removal the hook
    // would keep a lambda pointing at a destroyed bar.
    BattleHooks::enableItemToolBar->Add(this, 0, [this] { EnableAllItem(); });
}

void UIToolBar::OnDestroy() { BattleHooks::enableItemToolBar->Remove(this); }

void UIToolBar::Collect() {
    m_Items.clear();
    std::vector<Transform*> stack{transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (auto* item = t->gameObject()->GetComponent<UIToolBarItem>()) m_Items.emplace_back(item);
        // Pushed last to first so that the stack pops them first to last, which leaves m_Items in
        // the order the cells were built.
        for (int i = t->childCount() - 1; i >= 0; --i) stack.push_back(t->GetChild(i));
    }
}

void UIToolBar::Start() {
    Collect();
    ItemMgr& inventory = ItemMgr::instance();
    for (auto& h : m_Items)
        if (UIToolBarItem* item = h.Get()) {
            const int count = inventory.CountOf(item->itemId);
            item->ShowCount(count);
            item->SetEnableBtn(count > 0);
        }
}

// Despite the name, an item with a count of zero is disabled here. The count texts are not
// rewritten.
void UIToolBar::EnableAllItem() {
    // The hook is live from Awake, so it can fire before Start has filled the list.
    if (m_Items.empty()) Collect();
    ItemMgr& inventory = ItemMgr::instance();
    for (auto& h : m_Items)
        if (UIToolBarItem* item = h.Get()) item->SetEnableBtn(inventory.CountOf(item->itemId) > 0);
}

}  // namespace game
