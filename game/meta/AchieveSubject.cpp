/*
 * Builds the achievement window and pays out its prizes. OpenAchievePanel sorts the table, makes
 * one cell per achievement through BuildCell, and sets each cell from the shared records as under
 * way, ready to claim or already claimed. The prize button leads to AchieveItem::TakeReward, which
 * changes the cell at once and opens the reward window; that window's callback pays the prize and
 * records it. Cells are filled when the panel opens and do not follow later progress, so a new
 * panel is needed to show it.
 */
#include "game/meta/AchieveSubject.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/TextIds.h"
#include "game/core/Wallet.h"
#include "game/meta/AchieveItem.h"
#include "game/meta/AchieveRecords.h"
#include "game/meta/ItemMgr.h"
#include "game/meta/MetaPanelParts.h"
#include "game/meta/UIGetItemWnd.h"

namespace game {

namespace {

// Cell height and spacing go both to the row placement in BuildCell and to the list built in
// OpenAchievePanel; the two must agree for rows to fit the content.
constexpr float kCellHeight = 104;
constexpr float kSpacing = 10;
// The item id shown in the reward window when a prize has chips but no item.
constexpr int kChipsItem = 5;
const engine::Color kGrey{0.55f, 0.55f, 0.6f, 1};

// Builds all the parts a cell may need, whatever its state; the caller then hides those that do
// not apply. The caller also fills the progress text, which is left without a string here.
AchieveItem* BuildCell(engine::Transform* content, int index, const AchieveInfo& info, AchieveSubject* panel) {
    const Theme& theme = Theme::Get();
    const Theme::Palette& p = theme.palette;
    engine::Image* bg = BuildImage(content, ImageDef::RoundedRect("Achieve" + std::to_string(info.id), MetaListRow(index, kCellHeight, kSpacing, 8),
                                                                  theme.radius.control, p.button));
    engine::Transform* cell = bg->transform();
    auto* item = cell->gameObject()->AddComponent<AchieveItem>();
    item->achieveInfo = info;
    item->hasInfo = true;
    item->parentPanel = panel;
    item->backgrounds.push_back(bg);

    engine::Image* iconBg = BuildImage(cell, ImageDef::Ellipse("BG", RectDef::At({0, 0.5f}, {0, 0.5f}, {16, 0}, {80, 80}), p.gold));
    item->iconBG = iconBg;
    auto sprite = engine::Sprite::Find("UI/LaunchScene/AchieveIcon/" + info.IconName);
    // An achievement without its own icon falls back to the trophy; if that is not found either,
    // the image is tinted with the chrome colour instead of white.
    if (!sprite) sprite = engine::Sprite::Find("Icons/Trophy");
    engine::Image* icon = BuildImage(iconBg->transform(), {.name = "AchieveIcon", .rect = RectDef::Fill(12), .sprite = sprite,
                                                           .color = sprite ? engine::Colors::white : p.chrome});
    icon->preserveAspect = true;
    item->achieveIcon = icon;
    item->achieveName = BuildText(cell, {.name = "Name", .rect = RectDef::At({0, 1}, {0, 1}, {112, -10}, {360, 40}),
                                         .text = info.name, .size = theme.text.lead, .color = p.gold,
                                         .alignment = engine::TextAnchor::MiddleLeft, .style = engine::FontStyle::Bold});
    // Each description has its own text id, found by adding the achievement id to a base, so
    // changing an achievement's id also changes which text it asks for.
    item->description = BuildText(cell, {.name = "Description", .rect = RectDef::At({0, 0}, {0, 0}, {112, 12}, {460, 36}),
                                         .text = MetaText(TextId::AchieveDescriptionBase + info.id, info.Description),
                                         .size = theme.text.body, .alignment = engine::TextAnchor::MiddleLeft});
    // The prize: chips, and the item when there is one.
    engine::Transform* prize = BuildRect(cell, "Prize", RectDef::At({1, 0.5f}, {1, 0.5f}, {-220, 0}, {220, 80}))->transform();
    BuildImage(prize, {.name = "Chip", .rect = RectDef::At({0, 0.5f}, {0, 0.5f}, {0, 0}, {44, 44}), .sprite = engine::Sprite::Find("Icons/Image_chip2")});
    BuildText(prize, {.name = "Chips", .rect = RectDef::At({0, 0.5f}, {0, 0.5f}, {48, 0}, {80, 40}), .text = std::to_string(info.prizeChips),
                      .size = theme.text.body, .color = p.gold, .alignment = engine::TextAnchor::MiddleLeft});
    // An item id of 0 or less means the prize is chips only, so no icon or count is made.
    if (info.prizeItemId > 0) {
        BuildItemIcon(prize, "PrizeItem", RectDef::At({0, 0.5f}, {0, 0.5f}, {120, 0}, {44, 44}), info.prizeItemId);
        BuildText(prize, {.name = "Count", .rect = RectDef::At({0, 0.5f}, {0, 0.5f}, {166, 0}, {56, 40}),
                          .text = "x" + std::to_string(info.prizeItemCount), .size = theme.text.body, .color = p.gold,
                          .alignment = engine::TextAnchor::MiddleLeft});
    }
    item->progress = BuildText(cell, {.name = "Progress", .rect = RectDef::At({1, 0.5f}, {1, 0.5f}, {-20, 0}, {120, 40}),
                                      .size = theme.text.lead, .alignment = engine::TextAnchor::MiddleRight});
    engine::Transform* holder = BuildRect(cell, "RewardHolder", RectDef::At({1, 0.5f}, {1, 0.5f}, {-20, 0}, {150, 72}))->transform();
    item->light = BuildImage(holder, ImageDef::RoundedRect("Light", RectDef::Fill(-6), theme.radius.control + 6, {1, 0.85f, 0.3f, 0.35f}))->gameObject();
    item->takeRewardBtn = BuildMetaButton(holder, "TakeReward", RectDef::Fill(), "领取", [item] { item->TakeReward(); }, true);
    item->finishFlag = BuildText(cell, {.name = "FinishFlag", .rect = RectDef::At({1, 0.5f}, {1, 0.5f}, {-20, 0}, {150, 60}),
                                        .text = "已领取", .size = theme.text.lead, .color = p.gold,
                                        .alignment = engine::TextAnchor::MiddleRight, .style = engine::FontStyle::Bold})
                           ->gameObject();
    holder->gameObject()->SetActive(info.prizeItemId > 0);
    return item;
}

}  // namespace

// Recolours the background, icon and name, and ties the prize button to the same state: a grey
// cell has a disabled button and no glow. The description and progress texts keep their colours.
void AchieveItem::SetGrey(bool g) {
    m_grey = g;
    const engine::Color tint = g ? kGrey : engine::Colors::white;
    const Theme::Palette& p = Theme::Get().palette;
    for (engine::Graphic* b : backgrounds) b->color = g ? engine::Color(0.16f, 0.2f, 0.28f, 1) : p.button;
    if (iconBG) iconBG->color = g ? kGrey : p.gold;
    if (achieveIcon) achieveIcon->color = tint;
    if (achieveName) achieveName->color = g ? kGrey : p.gold;
    if (takeRewardBtn) takeRewardBtn->SetInteractable(!g);
    if (light) light->SetActive(!g);
}

void AchieveItem::TakeReward() {
    if (!hasInfo) return;
    finishFlag->SetActive(true);
    // The button's parent also holds the glow, so hiding it removes both and leaves no button to
    // press a second time while the reward window is open.
    takeRewardBtn->transform()->parent()->gameObject()->SetActive(false);
    // The callback captures this copy by value, so paying the prize does not depend on the cell
    // still existing by then.
    const AchieveInfo info = achieveInfo;
    const bool hasItem = info.prizeItemId > 0;
    // The reward window is attached to the panel's root when there is one, otherwise to the cell's
    // own parent.
    engine::Transform* host = parentPanel && parentPanel->root ? parentPanel->root : transform()->parent();
    // The window shows one thing, while the callback pays everything: a prize of 500 chips and 2
    // of an item shows the item with count 2, yet the 500 chips are earned too. With chips only,
    // it shows the chips item with count 500.
    UIGetItemWnd::Open(host, hasItem ? info.prizeItemId : kChipsItem, hasItem ? info.prizeItemCount : info.prizeChips, [info] {
        Wallet::Instance().Earn(info.prizeChips);
        if (info.prizeItemId > 0) ItemMgr::instance().AddItem(info.prizeItemId, info.prizeItemCount);
        // The prize is recorded as taken last, after the chips and the item have been handed over.
        AchieveRecords::Shared().TakeReward(info.id);
    }, nullptr, false);
}

AchieveSubject* OpenAchievePanel(engine::Transform* parent) {
    const Theme& theme = Theme::Get();
    AchieveSubject* self = nullptr;
    // The window needs a close callback before the panel component exists, so it gets an empty
    // one; the back button's listener is replaced below, once self is known.
    MetaWindow w = BuildMetaWindow(parent, "AchieveSubject", {1040, 660}, MetaText(TextId::LabelAchievements, "成就"), [] {});
    self = w.root->gameObject()->AddComponent<AchieveSubject>();
    self->root = w.root;
    if (auto* close = w.window->Find("BackButton"))
        if (auto* b = close->gameObject()->GetComponent<engine::Button>()) {
            b->onClick.Clear();
            b->onClick.Add(self, [self] { self->ClickBack(); });
        }
    self->m_Progress = BuildText(w.window, {.name = "Progress", .rect = RectDef::At({0, 1}, {0, 1}, {40, -44}, {300, 44}),
                                            .size = theme.text.lead, .color = theme.palette.gold,
                                            .alignment = engine::TextAnchor::MiddleLeft});
    // Cells and the total come from the same table the records are counted against, so a table set
    // for tests changes both.
    const auto& table = AchieveRecords::Table();
    const std::vector<AchieveInfo> sorted = SortedAchievements(table);
    MetaList list = BuildMetaList(w.window, RectDef::Span({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -30}, {-48, -108}),
                                  static_cast<int>(sorted.size()), kCellHeight, kSpacing);
    self->m_Root = list.content;
    const AchieveRecords& records = AchieveRecords::Shared();
    for (size_t i = 0; i < sorted.size(); ++i) {
        const AchieveInfo& info = sorted[i];
        AchieveItem* item = BuildCell(list.content, static_cast<int>(i), info, self);
        const int progress = records[info.id];
        engine::GameObject* holder = item->takeRewardBtn->transform()->parent()->gameObject();
        // The progress text, the prize button and the done mark sit at the same right-hand spot,
        // so exactly one may be visible. At 3 of 5 the cell is grey and reads "3/5"; at 5 of 5 the
        // text is hidden and the taken flag chooses between the mark and the button.
        if (progress < info.goal) {
            item->finishFlag->SetActive(false);
            item->progress->SetText(std::to_string(progress) + "/" + std::to_string(info.goal));
            holder->SetActive(false);
            item->SetGrey(true);
        } else {
            item->SetGrey(false);
            item->progress->gameObject()->SetActive(false);
            // Counts every achievement whose goal is met, whether or not its prize was taken.
            ++self->reached;
            const bool taken = records.IsTakenReward(info.id);
            item->finishFlag->SetActive(taken);
            holder->SetActive(!taken);
        }
        self->cells.push_back(item);
    }
    // Written after the loop because the count is complete only then; 4 reached out of 12 ends in
    // "4/12".
    self->m_Progress->SetText("已达成 " + std::to_string(self->reached) + "/" + std::to_string(table.size()));
    return self;
}

// The component sits on the window's root object, so destroying that object takes the whole panel
// and its cells with it.
void AchieveSubject::ClickBack() { engine::Destroy(gameObject()); }

}  // namespace game
