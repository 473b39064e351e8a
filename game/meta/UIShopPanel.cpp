/*
 * Builds the shop window in code and runs its two pages, items and cues. OpenShopPanel lays out
 * the widgets, binds the item cells to the shop rows and switches to the item page; Start then
 * subscribes to chips and stamina and fills the cue list. After that SwitchPanel flips the pages,
 * the cells call back to open the confirmation or not-enough window, and Close tears the panel
 * down. Widgets are kept as handles and checked before use, and showCuePanel records which page is
 * up.
 */
#include "game/meta/UIShopPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/config/OrvLocalizationConfiguration.h"
#include "game/config/TextIds.h"
#include "game/core/LaunchScreenHooks.h"
#include "game/core/Stamina.h"
#include "game/core/StoredSettings.h"
#include "game/core/Wallet.h"
#include "game/meta/CueLooks.h"
#include "game/meta/EternalNode.h"
#include "game/meta/ItemInfoMgr.h"
#include "game/meta/ItemMgr.h"
#include "game/meta/ShopInfoMgr.h"
#include "game/meta/UICueItem.h"
#include "game/meta/UIShopItem.h"
#include "game/ui/Theme.h"
#include "game/ui/UIDefs.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

constexpr int kStarCue = 8;        // the activity's cue (prize 5)
constexpr int kRateCue = 9;        // the rating's cue
constexpr int kCueActivityPrize = 5;
constexpr Vector2 kWindow{1160, 660};
// Three cells with two gaps of 16 take 3 * 356 + 32 = 1100, which fits the page's width of 1160 -
// 40 = 1120.
constexpr Vector2 kItemCell{356, 226};
constexpr float kCueRow = 112, kCueGap = 10;

// An empty lookup result counts as a missing translation and gives the fallback, so a caption does
// not end up blank.
std::string Label(int id, const char* fallback) {
    const std::string s = OrvLocalizationConfiguration::GetValue(id);
    return s.empty() ? std::string(fallback) : s;
}

engine::Image* ChipIcon(Transform* parent, RectDef rect) {
    return BuildImage(parent, {.name = "ChipIcon", .rect = rect, .sprite = engine::Sprite::Find("Icons/Image_chip2")});
}

// A small modal window over the panel: backdrop, ground, texts and buttons of `def`.
GameObject* Modal(Transform* parent, const std::string& name, PanelDef def) {
    const Theme& theme = Theme::Get();
    GameObject* wnd = BuildRect(parent, name)->gameObject();
    // The backdrop takes pointer input, so the buttons of the panel beneath cannot be pressed
    // while the window is open.
    BuildImage(wnd->transform(), {.name = "Backdrop", .color = theme.palette.backdrop, .raycastTarget = true});
    def.background = ImageDef::Panel(theme.radius.window);
    BuildPanel(wnd->transform(), def);
    // Built hidden and kept for the panel's lifetime; OpenConfirmWnd and OpenNotEnoughWnd switch
    // it on and BackToMain switches it off.
    wnd->SetActive(false);
    return wnd;
}

// Searches the object itself and its whole subtree by name, and returns null if nothing matches.
// The stack takes the last child first, so where a name occurs twice, the match in the later
// sibling's branch wins. It does not look at the active state, so it also works on windows that
// are still hidden.
Transform* Child(GameObject* go, const std::string& name) {
    std::vector<Transform*> stack{go->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (t->gameObject()->name() == name) return t;
        for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
    }
    return nullptr;
}

// Places a cell in a grid of three columns and two rows and appends it to itemCells. Index 2 gives
// column 2, row 0, so x = 372 and y = 122; index 4 gives column 1, row 1, so x = 0 and y = -122.
// Each index from 3 up lands on the lower row, so the grid holds six cells. The texts stay empty
// until a shop row is bound.
void BuildItemCell(UIShopPanel* panel, Transform* page, int index) {
    const Theme& theme = Theme::Get();
    const Theme::Palette& p = theme.palette;
    const int col = index % 3, row = index / 3;
    const float x = (col - 1) * (kItemCell.x + 16), y = row == 0 ? 122 : -122;
    GameObject* cell = BuildImage(page, ImageDef::RoundedRect("ShopItem" + std::to_string(index), RectDef::Centered({x, y}, kItemCell),
                                                            theme.radius.panel, p.button))
                           ->gameObject();
    Transform* c = cell->transform();
    auto* item = cell->AddComponent<UIShopItem>();
    item->parentPanel = panel;
    BuildImage(c, ImageDef::RoundedRect("IconWell", RectDef::At({0, 1}, {0, 1}, {14, -14}, {104, 104}), theme.radius.small, p.well));
    item->imgIcon = BuildImage(c, {.name = "Icon", .rect = RectDef::At({0, 1}, {0, 1}, {20, -20}, {92, 92})});
    item->txtName = BuildText(c, {.name = "Name",
                                  .rect = RectDef::At({0, 1}, {0, 1}, {130, -16}, {214, 40}),
                                  .size = theme.text.figure,
                                  .color = p.gold,
                                  .alignment = engine::TextAnchor::MiddleLeft,
                                  .style = engine::FontStyle::Bold});
    item->txtDesc = BuildText(c, {.name = "Desc",
                                  .rect = RectDef::At({0, 1}, {0, 1}, {130, -58}, {214, 72}),
                                  .size = theme.text.caption,
                                  .alignment = engine::TextAnchor::UpperLeft,
                                  .wrap = true});
    item->stockAndHave = BuildText(c, {.name = "StockAndHave",
                                       .rect = RectDef::At({0, 1}, {0, 1}, {16, -120}, {72, 34}),
                                       .size = theme.text.caption,
                                       .alignment = engine::TextAnchor::MiddleLeft});
    item->txtNumber = BuildText(c, {.name = "Number",
                                    .rect = RectDef::At({0, 1}, {0, 1}, {86, -120}, {80, 34}),
                                    .size = theme.text.body,
                                    .alignment = engine::TextAnchor::MiddleLeft,
                                    .style = engine::FontStyle::Bold});
    ChipIcon(c, RectDef::At({0, 0}, {0, 0}, {16, 22}, {40, 40}));
    item->txtPrice = BuildText(c, {.name = "Price",
                                   .rect = RectDef::At({0, 0}, {0, 0}, {62, 22}, {110, 40}),
                                   .size = theme.text.figure,
                                   .color = p.gold,
                                   .alignment = engine::TextAnchor::MiddleLeft,
                                   .style = engine::FontStyle::Bold});
    ButtonDef buy;
    buy.name = "Buy";
    buy.rect = RectDef::At({1, 0}, {1, 0}, {-14, 14}, {150, 68});
    buy.text = "购买";
    buy.image.color = p.gold;
    buy.label.color = p.chrome;
    buy.label.style = engine::FontStyle::Bold;
    buy.onClick = [item] { item->OnClickBuy(); };
    item->btnGO = BuildButton(c, buy);
    // Uses the same rectangle as the buy button, because the cell shows one or the other.
    engine::Text* sold = BuildText(c, {.name = "StopSelling",
                                       .rect = RectDef::At({1, 0}, {1, 0}, {-14, 14}, {150, 68}),
                                       .text = "已售罄",
                                       .size = theme.text.button,
                                       .color = p.warning,
                                       .style = engine::FontStyle::Bold});
    item->stopSelling = sold->gameObject();
    sold->gameObject()->SetActive(false);
    // The position in this list is what OpenShopPanel later uses to pair cells with shop rows, so
    // cells have to be added in index order.
    panel->itemCells.emplace_back(item);
}

}  // namespace

std::shared_ptr<engine::Sprite> UIShopPanel::GetCueSprite(const std::string& name) {
    return name.empty() ? nullptr : engine::Sprite::Find("Cues/" + name);
}

// Cues take their picture from CueLooks by item id, and the icon field is used for the other
// types. The item cells, the cue cells and the confirmation window share this choice.
std::shared_ptr<engine::Sprite> UIShopPanel::GetIconSprite(const ItemInfo& item) {
    if (item.type == static_cast<int>(ItemType::Cue)) return engine::Sprite::Find(CueLooks::SpriteNameOf(item.id));
    return engine::Sprite::Find("Icons/" + item.icon);
}

// Returns -1 while no cue has been chosen, which AddCueItem uses to detect a first visit.
int UIShopPanel::useCue() { return StoredSettings::Has(StoredKeys::UseCue) ? StoredSettings::Get(StoredKeys::UseCue) : -1; }

void UIShopPanel::SetUseCue(int itemId) { StoredSettings::Set(StoredKeys::UseCue, itemId); }

// Builds the widgets from back to front, as later siblings are drawn over earlier ones: window,
// header, pages, then the modal windows on the root. The cue list stays empty here, because Start
// fills it. The caller gets the panel with the item page already showing.
UIShopPanel* UIShopPanel::OpenShopPanel(Transform* parent) {
    // The tables are loaded only if they are still empty, and this has to happen before the cells
    // are built, since their number and contents come from them.
    if (ItemInfoMgr::itemInfos().empty()) ItemInfoMgr::Load();
    if (ShopInfoMgr::shopInfos().empty()) ShopInfoMgr::Load();
    const Theme& theme = Theme::Get();
    const Theme::Palette& p = theme.palette;

    GameObject* root = BuildRect(parent, "ShopPanel")->gameObject();
    BuildImage(root->transform(), {.name = "Backdrop", .color = p.backdrop, .raycastTarget = true});
    // Added before the widgets, because the button callbacks below capture this pointer.
    auto* panel = root->AddComponent<UIShopPanel>();
    ImageDef ground = ImageDef::Panel(theme.radius.window);
    ground.name = "Window";
    ground.rect = RectDef::Centered({0, 0}, kWindow);
    Transform* w = BuildImage(root->transform(), ground)->transform();

    // Header: title, chips, stamina, back.
    BuildText(w, {.name = "Title",
                  .rect = RectDef::At({0, 1}, {0, 1}, {28, -18}, {200, 60}),
                  .text = Label(TextId::LabelShop, "商店"),
                  .size = theme.text.title,
                  .title = true,
                  .color = p.gold,
                  .alignment = engine::TextAnchor::MiddleLeft,
                  .style = engine::FontStyle::Bold});
    Transform* chips = BuildImage(w, ImageDef::RoundedRect("Chips", RectDef::At({0.5f, 1}, {0.5f, 1}, {-170, -20}, {220, 56}),
                                                         theme.radius.control, p.well))
                           ->transform();
    ChipIcon(chips, RectDef::At({0, 0.5f}, {0, 0.5f}, {8, 0}, {44, 44}));
    panel->txtChips = BuildText(chips, {.name = "TxtChips",
                                        .rect = RectDef::Fill(),
                                        .size = theme.text.figure,
                                        .color = p.gold,
                                        .style = engine::FontStyle::Bold});
    Transform* stamina = BuildImage(w, ImageDef::RoundedRect("Stamina", RectDef::At({0.5f, 1}, {0.5f, 1}, {110, -20}, {300, 56}),
                                                           theme.radius.control, p.well))
                             ->transform();
    BuildImage(stamina, {.name = "StaminaIcon", .rect = RectDef::At({0, 0.5f}, {0, 0.5f}, {6, 0}, {44, 44}),
                         .sprite = engine::Sprite::Find("Icons/image_props1")});
    ImageDef barDef = ImageDef::RoundedRect("PhysicalBar", RectDef::At({0, 0.5f}, {0, 0.5f}, {56, 0}, {130, 18}), 9, {0.36f, 0.78f, 1.0f, 1});
    barDef.fill = ImageDef::Fill{.method = engine::Image::FillMethod::Horizontal, .origin = 0, .clockwise = true, .amount = 1};
    // The well has the same rectangle as the bar and is built first, so it lies underneath and
    // shows through where the bar is not filled.
    BuildImage(stamina, ImageDef::RoundedRect("PhysicalBarWell", RectDef::At({0, 0.5f}, {0, 0.5f}, {56, 0}, {130, 18}), 9, p.chrome));
    // Starts full; ShowPhysical sets the real fill amount when Start runs.
    panel->m_PhysicalBar = BuildImage(stamina, barDef);
    panel->m_Physical = BuildText(stamina, {.name = "Physical",
                                            .rect = RectDef::At({1, 0.5f}, {1, 0.5f}, {-8, 0}, {100, 50}),
                                            .size = theme.text.body,
                                            .alignment = engine::TextAnchor::MiddleRight,
                                            .style = engine::FontStyle::Bold});
    panel->m_PhysicalCooldownText = BuildText(w, {.name = "PhysicalCooldown",
                                                  .rect = RectDef::At({0.5f, 1}, {0.5f, 1}, {110, -80}, {300, 30}),
                                                  .size = theme.text.caption,
                                                  .color = {0.6f, 0.85f, 1.0f, 1}});
    ButtonDef back;
    back.name = "BackButton";  // the back key presses it
    back.rect = RectDef::At({1, 1}, {1, 1}, {-20, -16}, {150, 64});
    back.text = Label(TextId::LabelBack, "返回");
    back.onClick = [panel] { panel->Close(); };
    BuildButton(w, back);

    // Page buttons.
    auto tab = [&](const char* name, const std::string& caption, float x, bool cue) {
        ButtonDef def;
        def.name = name;
        def.rect = RectDef::At({0, 1}, {0, 1}, {x, -96}, {190, 64});
        def.text = caption;
        def.image.color = p.gold;
        def.label.color = p.chrome;
        def.label.style = engine::FontStyle::Bold;
        def.onClick = [panel, cue] { panel->SwitchPanel(cue); };
        engine::Button* b = BuildButton(w, def);
        // An unchosen page's button shows only its caption on a soft ground.
        BuildImage(b->transform(), ImageDef::RoundedRect("Off", RectDef::Fill(), theme.radius.control, p.button));
        Transform* lbl = Child(b->gameObject(), "Text");
        // The cover was added after the caption and would hide it, so the caption is moved to the
        // end to be drawn on top.
        if (lbl) lbl->SetAsLastSibling();
        // The image is returned instead of the button, and SwitchPanel reaches the cover and the
        // caption through its game object.
        return b->gameObject()->GetComponent<engine::Image>();
    };
    panel->buyItemBtn = tab("BuyItemBtn", Label(TextId::LabelItems, "道具"), 28, false);
    panel->switchCueBtn = tab("SwitchCueBtn", Label(TextId::LabelCues, "球杆"), 232, true);

    // The item page: a cell per shop row that is not a cue, in table order.
    GameObject* page = BuildRect(w, "CommonPanel", RectDef::Span({0, 0}, {1, 1}, {0.5f, 0}, {0, 20}, {-40, -190}))->gameObject();
    panel->commonPanel = page;
    int cells = 0;
    for (const ShopInfo& row : ShopInfoMgr::shopInfos()) {
        const auto item = ShopInfoMgr::itemInfo(row);
        // The cell counter rises only for rows that get a cell, so cues and rows without an item
        // leave no gap in the grid. Rows after the sixth are not shown.
        if (item && item->type != static_cast<int>(ItemType::Cue) && cells < 6) BuildItemCell(panel, page->transform(), cells++);
    }

    // The cue page: a scrolling list.
    GameObject* cues = BuildImage(w, ImageDef::RoundedRect("CuePanel", RectDef::Span({0, 0}, {1, 1}, {0.5f, 0}, {0, 20}, {-40, -190}),
                                                         theme.radius.panel, p.wellSoft)
                                         .TakingPointer())
                           ->gameObject();
    // Clips the cue cells to the page, since the content grows taller than the view as cues are
    // added.
    cues->AddComponent<engine::RectMask2D>();
    auto* scroll = cues->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    // Hung from the top edge with a height of 0. CreateCueItem extends it downwards with each
    // cell, which gives the scroll rect its range.
    engine::RectTransform* content = BuildRect(cues->transform(), "Content", RectDef::Span({0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-20, 0}));
    scroll->content = content;
    panel->cuePanel = cues;
    panel->cueContent = content->transform();
    cues->SetActive(false);

    // The purchase confirmation and the not-enough window.
    PanelDef confirm;
    confirm.name = "ConfirmWindow";
    confirm.rect = RectDef::Centered({0, 0}, {520, 400});
    confirm.texts.push_back({.name = "Title",
                             .rect = RectDef::Span({0, 1}, {1, 1}, {0.5f, 1}, {0, -26}, {0, 50}),
                             .text = "购买成功",
                             .size = theme.text.title,
                             .title = true,
                             .color = p.gold,
                             .style = engine::FontStyle::Bold});
    ButtonDef ok;
    ok.name = "Ok";
    ok.rect = RectDef::At({0.5f, 0}, {0.5f, 0}, {0, 28}, {220, 72});
    ok.text = Label(TextId::LabelOk, "确定");
    ok.onClick = [panel] { panel->BackToMain(); };
    confirm.buttons = {ok};
    GameObject* confirmWnd = Modal(root->transform(), "ConfirmWnd", confirm);
    // Modal returns the outer object with the backdrop, so the box itself is looked up by the name
    // given in the definition. Renaming one without the other would leave this null, and the icon
    // and name below would have no parent.
    Transform* confirmBox = Child(confirmWnd, "ConfirmWindow");
    // The icon and the name change with each purchase, so they are kept on the panel and filled by
    // OpenConfirmWnd.
    panel->confirmItemIcon = BuildImage(confirmBox, {.name = "ConfirmItemIcon", .rect = RectDef::Centered({0, 30}, {120, 120})});
    panel->confirmItemName = BuildText(confirmBox, {.name = "ConfirmItemName",
                                                    .rect = RectDef::Centered({0, -60}, {440, 40}),
                                                    .size = theme.text.body});
    panel->confirmWnd = confirmWnd;

    PanelDef poor;
    poor.name = "NotEnoughWindow";
    poor.rect = RectDef::Centered({0, 0}, {560, 340});
    poor.texts.push_back({.name = "Title",
                          .rect = RectDef::Span({0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {0, 50}),
                          .text = "筹码不足",
                          .size = theme.text.title,
                          .title = true,
                          .color = p.warning,
                          .style = engine::FontStyle::Bold});
    poor.texts.push_back({.name = "Text",
                          .rect = RectDef::Span({0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 10}, {-40, 80}),
                          .text = "转动幸运转盘可以赢得免费筹码",
                          .size = theme.text.body,
                          .wrap = true});
    ButtonDef free;
    free.name = "FreeChips";
    free.rect = RectDef::At({0.5f, 0}, {0.5f, 0}, {120, 28}, {220, 72});
    free.text = "免费筹码";
    free.image.color = p.gold;
    free.label.color = p.chrome;
    free.onClick = [panel] { panel->GetFreeChips(); };
    ButtonDef closePoor;
    closePoor.name = "Close";
    closePoor.rect = RectDef::At({0.5f, 0}, {0.5f, 0}, {-120, 28}, {220, 72});
    closePoor.text = Label(TextId::LabelCancel, "取消");
    closePoor.onClick = [panel] { panel->BackToMain(); };
    poor.buttons = {closePoor, free};
    panel->notEnoughWnd = Modal(root->transform(), "NotEnoughWnd", poor);

    // Opening binds the item cells, in child order, to the shop rows in table order.
    size_t next = 0;
    // Repeats the filter used to create the cells, so both loops must skip the same rows or items
    // would land in the wrong cells. With rows of stamina, cue, item, the stamina row goes to cell
    // 0, the cue is passed over and the item goes to cell 1.
    for (const ShopInfo& row : ShopInfoMgr::shopInfos()) {
        const auto item = ShopInfoMgr::itemInfo(row);
        if (!item || item->type == static_cast<int>(ItemType::Cue)) continue;
        // Guards against more rows than cells: with eight item rows, the last two find next = 6
        // and are left unbound.
        if (next < panel->itemCells.size())
            if (UIShopItem* cell = panel->itemCells[next++].Get()) cell->SetShopInfo(row);
    }
    panel->showCuePanel = true;  // so that the first switch lays out the item page and both buttons
    // Comes after the binding, because switching to the item page calls Show on each cell and a
    // cell without a row shows nothing.
    panel->SwitchPanel(false);
    return panel;
}

// Chips and stamina are written once by hand, as the subscriptions report only later changes. The
// flag keeps a second call from subscribing twice, and AddCueItem skips cues that are already
// listed.
void UIShopPanel::Start() {
    ShowChips();
    ShowPhysical();
    if (!m_Subscribed) {
        Wallet::Instance().onChange.Add(this, [this] { ShowChips(); });
        Stamina::Instance().onChange.Add(this, [this] { ShowPhysical(); });
        m_Subscribed = true;
    }
    AddCueItem();
}

// The callbacks hold a raw pointer to this panel, so they must be removed before it goes away or
// the next change of chips or stamina would call into a destroyed object. If Start never ran,
// there is nothing to remove.
void UIShopPanel::OnDestroy() {
    if (!m_Subscribed) return;
    Wallet::Instance().onChange.Remove(this);
    Stamina::Instance().onChange.Remove(this);
    m_Subscribed = false;
}

void UIShopPanel::ShowChips() {
    if (engine::Text* t = txtChips.Get()) t->SetText(std::to_string(Wallet::Instance().chips()));
}

// The text and the bar are computed from one reading of the value, so they cannot disagree.
void UIShopPanel::ShowPhysical() {
    const int value = Stamina::Instance().value();
    if (engine::Text* t = m_Physical.Get()) t->SetText(LaunchScreenHooks::PhysicalText(value));
    if (engine::Image* bar = m_PhysicalBar.Get()) bar->SetFillAmount(LaunchScreenHooks::PhysicalFill(value));
}

// Refreshes the recovery countdown each frame and hides it when stamina is full or there is no
// EternalNode to supply the time.
void UIShopPanel::Update() {
    engine::Text* cooldown = m_PhysicalCooldownText.Get();
    if (!cooldown) return;
    EternalNode* node = EternalNode::Instance();
    const bool recovering = node && !Stamina::Instance().Full();
    cooldown->gameObject()->SetActive(recovering);
    if (recovering) cooldown->SetText("下一点体力 " + node->physicalRecoverTime());
}

// ---- cues -------------------------------------------------------------------------------

bool UIShopPanel::ContainsCueItem(int itemId) const { return FindCueItem(itemId) != nullptr; }

// Returns the first live cell for the item, or null. Handles whose cell is gone are skipped, so
// such a cue counts as not listed.
UICueItem* UIShopPanel::FindCueItem(int itemId) const {
    for (const auto& h : cutItemList)
        if (h && h->itemId == itemId) return h.Get();
    return nullptr;
}

// Adds a cell at the end of the list without checking for duplicates; the caller does that with
// ContainsCueItem. Returns null if the list's content is gone. Name, price and state are left for
// SetData and Refresh.
UICueItem* UIShopPanel::CreateCueItem(int itemId) {
    Transform* content = cueContent.Get();
    if (!content) return nullptr;
    const Theme& theme = Theme::Get();
    const Theme::Palette& p = theme.palette;
    // Taken before the cell is added, so it equals the cell's 0-based position. The pitch is 112 +
    // 10 = 122, which puts the cell with index 3 at y = -366.
    const int index = static_cast<int>(cutItemList.size());
    GameObject* cell = BuildImage(content, ImageDef::RoundedRect("CueItem" + std::to_string(itemId),
                                                               RectDef::Span({0, 1}, {1, 1}, {0.5f, 1}, {0, -index * (kCueRow + kCueGap)}, {0, kCueRow}),
                                                               theme.radius.panel, p.button))
                           ->gameObject();
    Transform* c = cell->transform();
    auto* item = cell->AddComponent<UICueItem>();
    item->parentPanel = this;
    item->itemId = itemId;
    // The item may be missing from the table, in which case the cell has no picture and an empty
    // description.
    const auto info = ItemInfoMgr::GetInfo(itemId);
    item->imgIcon = BuildImage(c, {.name = "Icon",
                                   .rect = RectDef::At({0, 0.5f}, {0, 0.5f}, {24, -14}, {486, 16}),
                                   .sprite = info ? GetIconSprite(*info) : nullptr});
    item->txtName = BuildText(c, {.name = "Name",
                                  .rect = RectDef::At({0, 1}, {0, 1}, {24, -8}, {300, 44}),
                                  .size = theme.text.figure,
                                  .color = p.gold,
                                  .alignment = engine::TextAnchor::MiddleLeft,
                                  .style = engine::FontStyle::Bold});
    BuildText(c, {.name = "Desc",
                  .rect = RectDef::At({0, 1}, {0, 1}, {330, -8}, {360, 44}),
                  .text = info ? info->desc : std::string(),
                  .size = theme.text.caption,
                  .color = {1, 1, 1, 0.75f},
                  .alignment = engine::TextAnchor::MiddleLeft});
    Transform* badge = BuildImage(c, ImageDef::RoundedRect("PriceBadge", RectDef::At({1, 0.5f}, {1, 0.5f}, {-220, 0}, {170, 52}),
                                                         theme.radius.control, p.well))
                           ->transform();
    ChipIcon(badge, RectDef::At({0, 0.5f}, {0, 0.5f}, {6, 0}, {40, 40}));
    item->txtPrice = BuildText(badge, {.name = "Price",
                                       .rect = RectDef::Span({0, 0}, {1, 1}, {0.5f, 0.5f}, {22, 0}, {-44, 0}),
                                       .size = theme.text.figure,
                                       .color = p.gold,
                                       .style = engine::FontStyle::Bold});
    item->priceBadge = badge->gameObject();
    ButtonDef use;
    use.name = "Button";
    use.rect = RectDef::At({1, 0.5f}, {1, 0.5f}, {-20, 0}, {170, 68});
    use.image.color = p.gold;
    use.label.color = p.chrome;
    use.label.style = engine::FontStyle::Bold;
    use.onClick = [item] { item->OnClick(); };
    item->btnGO = BuildButton(c, use);
    // BuildButton returns the button alone, so its caption is looked up by name to let the cell
    // change the wording later.
    if (Transform* label = Child(item->btnGO->gameObject(), "Text")) item->btnText = label->gameObject()->GetComponent<engine::Text>();
    engine::Text* flag = BuildText(c, {.name = "FlagText",
                                       .rect = RectDef::At({1, 0.5f}, {1, 0.5f}, {-20, 0}, {170, 68}),
                                       .text = "使用中",
                                       .size = theme.text.button,
                                       .color = {0.45f, 0.95f, 0.55f, 1},
                                       .style = engine::FontStyle::Bold});
    item->flagText = flag->gameObject();
    cutItemList.emplace_back(item);
    // Runs after the cell has joined the list, so the new one is counted: four cells give 4 * 122
    // = 488. Without this the scroll rect could not reach the added cell.
    if (auto* rt = content->gameObject()->GetComponent<engine::RectTransform>())
        rt->SetSizeDelta({rt->sizeDelta().x, cutItemList.size() * (kCueRow + kCueGap)});
    return item;
}

// Lists the cues in a fixed order: the starter, the activity's, the rating's, then those sold in
// the shop. The order matters, because an id already listed is skipped later, so a cue granted at
// price 0 is not listed again at its shop price.
void UIShopPanel::AddCueItem() {
    auto name = [](int id) {
        const auto info = ItemInfoMgr::GetInfo(id);
        return info ? info->name : std::string();
    };
    auto add = [&](int id, int price) {
        if (!ItemInfoMgr::GetInfo(id)) return;  // a cue without an item row cannot be listed
        if (UICueItem* cell = CreateCueItem(id)) cell->SetData(id, name(id), price);
    };
    if (!ContainsCueItem(CueLooks::kStarterCue)) add(CueLooks::kStarterCue, 0);
    // Done before the activity check below, which counts the starter cue as a choice that may be
    // replaced.
    if (useCue() == -1) SetUseCue(CueLooks::kStarterCue);
    if (StoredSettings::Get(StoredKeys::ActivityPrize, kCueActivityPrize) == 1 && !ContainsCueItem(kStarCue)) {
        add(kStarCue, 0);
        const int used = useCue();
        // The activity's cue is put to use as it is listed, but only in place of no cue, the
        // starter or the rating's cue. With cue 9 in use the choice becomes 8, while a cue bought
        // in the shop stays in use.
        if (used == -1 || used == CueLooks::kStarterCue || used == kRateCue) SetUseCue(kStarCue);
    }
    // The presence of the key is enough here; its value is not read.
    if (StoredSettings::Has(StoredKeys::StarRateKey) && !ContainsCueItem(kRateCue)) add(kRateCue, 0);
    for (const ShopInfo& row : ShopInfoMgr::shopInfos()) {
        const auto item = ShopInfoMgr::itemInfo(row);
        // If the activity's cue has not been granted and the shop table has a row for it, it is
        // listed here at the row's price instead of 0.
        if (item && item->type == static_cast<int>(ItemType::Cue) && !ContainsCueItem(item->id)) add(item->id, row.price);
    }
    // The cue in use may have changed after some cells were filled, so each cell is brought up to
    // date once the list is complete.
    RefreshCueList();
}

void UIShopPanel::RefreshCueList() {
    for (auto& h : cutItemList)
        if (UICueItem* c = h.Get()) c->Refresh();
}

// Reads stock and held counts again for each live cell; cells without a bound row are left as they
// are.
void UIShopPanel::RefreshItemList() {
    for (auto& h : itemCells)
        if (UIShopItem* c = h.Get()) c->Show();
}

// Asking for the page already on show does nothing, which is why OpenShopPanel flips the flag
// before its first call. Both pages stay built and only their active state changes, so the cue
// list keeps its cells.
void UIShopPanel::SwitchPanel(bool showCue) {
    if (showCue == showCuePanel) return;
    showCuePanel = showCue;
    if (GameObject* c = cuePanel.Get()) c->SetActive(showCue);
    if (GameObject* c = commonPanel.Get()) c->SetActive(!showCue);
    // The chosen page's button is lit; the other shows its soft ground.
    auto light = [](engine::Image* btn, bool on) {
        if (!btn) return;
        // The cover is off on the chosen page's button, revealing the gold. The caption colour
        // changes with it, so that it stands out against whichever ground is visible.
        if (Transform* off = Child(btn->gameObject(), "Off")) off->gameObject()->SetActive(!on);
        if (Transform* label = Child(btn->gameObject(), "Text"))
            if (auto* t = label->gameObject()->GetComponent<engine::Text>()) t->color = on ? Theme::Get().palette.chrome : Theme::Get().palette.text;
    };
    light(buyItemBtn.Get(), !showCue);
    light(switchCueBtn.Get(), showCue);
    // Counts may have changed while the item page was hidden, and a cell bound during that time
    // has only stored its row, so the cells are shown again.
    if (!showCue) RefreshItemList();
}

// ---- windows ----------------------------------------------------------------------------

void UIShopPanel::OpenNotEnoughWnd() {
    // A callback set from outside replaces the built-in window completely; notEnoughWnd is then
    // not shown.
    if (openNotEnoughWnd) {
        openNotEnoughWnd();
        return;
    }
    if (GameObject* w = notEnoughWnd.Get()) w->SetActive(true);
}

// Fills the icon and the name before the window is switched on, so the previous purchase is not
// seen. The window names a quantity of one, matching a shop cell, which adds one item per click.
void UIShopPanel::OpenConfirmWnd(const ItemInfo& item) {
    if (engine::Image* icon = confirmItemIcon.Get()) {
        icon->sprite = GetIconSprite(item);
        // Keeps the sprite's proportions inside the 120 by 120 box, as the pictures need not be
        // square.
        icon->preserveAspect = true;
    }
    if (engine::Text* t = confirmItemName.Get()) t->SetText(item.name + " ×1");
    if (GameObject* w = confirmWnd.Get()) w->SetActive(true);
}

// Closes the shop's own windows first, so that the not-enough window is not left open behind the
// wheel. The shop itself stays open, and without a callback nothing more happens.
void UIShopPanel::OpenLucklyPanel() {
    BackToMain();
    if (openLucklyPanel) openLucklyPanel();
}

void UIShopPanel::GetFreeChips() { OpenLucklyPanel(); }

// The shared way out of both windows, used by their buttons, by OpenLucklyPanel and by Close. It
// may be called with neither window open, and hideBanner runs each time regardless.
void UIShopPanel::BackToMain() {
    if (GameObject* w = confirmWnd.Get()) w->SetActive(false);
    if (GameObject* w = notEnoughWnd.Get()) w->SetActive(false);
    if (hideBanner) hideBanner();
}

// BackToMain runs first so that hideBanner is called while the panel still exists. Destroying the
// object then leads to OnDestroy, which drops the subscriptions.
void UIShopPanel::Close() {
    BackToMain();
    engine::Destroy(gameObject());
}

}  // namespace game
