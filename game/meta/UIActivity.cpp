/*
 * Shows the star activity: progress on a bar, prizes as gifts along it, and a window for taking
 * one. OpenActivityPanel builds both windows, fills in the component's pointers and then calls
 * OnShow and Countdown for the first state. A tap on a gift goes from its node to OpenPrizeWnd,
 * which records the prize in curSelectId; TakePrize reads that id, and ClosePrizeWnd clears it.
 * The rules and the time left live in ActivityManager, so the panel asks it again instead of
 * keeping copies. The panel destroys itself once the time has run out or the last prize is taken.
 */
#include "game/meta/UIActivity.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/TextIds.h"
#include "game/core/ConstantData.h"
#include "game/storage/MissionRecords.h"
#include "game/meta/ActivityManager.h"
#include "game/meta/MetaPanelParts.h"
#include "game/meta/UIActivityNode.h"
#include "game/meta/UIActivityPrize.h"

namespace game {

namespace {

// Length of the bar, also stored in the panel's width. The gifts are placed with this constant and
// the marker with that field, so the two must stay equal for the marker to line up with the gifts.
constexpr float kBarWidth = 820;
// The pictures the prize window can show: the shipped prizes' items and the cue.
constexpr int kPictures[] = {5, 1, 2, 3, 4, 6, UIActivityPrize::CUE_PICTURE};

}  // namespace

// A taken prize has a dead button and no glow. One not yet reached keeps a live button without the
// glow, so a tap can still show what it holds; one that can be taken has both.
void UIActivityNode::Refresh() {
    const ActivityManager& m = ActivityManager::instance();
    btnGift->SetInteractable(!m.IsTakenPrize(id));
    effectGO->SetActive(!m.IsTakenPrize(id) && m.CanTakePrize(id));
}

void UIActivityNode::OnClick() {
    if (parentUI) parentUI->OpenPrizeWnd(id);
}

// Needs the finished panel, as it writes to the bar, the marker, the star text and the nodes
// without null checks.
void UIActivity::OnShow() {
    const ActivityManager& m = ActivityManager::instance();
    const float fill = m.GetStarPercent();
    imgBar->SetFillAmount(fill);
    // The marker is anchored to the bar's left end, so a fill of 0.5 puts it at 0.5 * 820 = 410,
    // right at the end of the gold part.
    imgCur->gameObject()->GetComponent<engine::RectTransform>()->SetAnchoredPosition({fill * width, -54});
    const MissionRecords* records = ConstantData::missionRecords();
    // Without mission records the count reads 0.
    txtCurStar->SetText(std::to_string(records ? records->GetTotalStar() : 0));
    for (UIActivityNode* n : nodes) n->Refresh();
}

// Rewrites the time text and closes the panel when the time left drops below -59; at exactly -59
// it still stays open. ClickBack comes last, since it destroys the panel.
void UIActivity::Countdown() {
    ActivityManager& m = ActivityManager::instance();
    txtLeftTime->SetText("剩余时间\n" + m.GetLeftTimeDesc());
    if (m.GetLeftTime() < -59) ClickBack();
}

// Runs Countdown about once a second on real time, so the text keeps moving while the game is
// paused. Resetting to 0 drops the remainder (0.02 of 1.02 s), which does no harm because the time
// shown is asked from the manager and not counted here.
void UIActivity::Update() {
    m_tick += engine::Time::unscaledDeltaTime();
    if (m_tick < 1.0f) return;
    m_tick = 0;
    Countdown();
}

// Pictures left from the prize shown before are hidden first. An unknown id, or a prize whose
// items parse to nothing, returns before the window is activated and leaves curSelectId as it was.
void UIActivity::OpenPrizeWnd(int id) {
    for (UIActivityPrize* pic : activityPrize) pic->gameObject()->SetActive(false);
    const ActivityManager& m = ActivityManager::instance();
    const ActivityPrize* prize = m.GetPrize(id);
    if (!prize) return;
    const std::vector<PrizeItem> pieces = ActivityManager::ParseItems(prize->items);
    if (pieces.empty()) return;
    prizeWnd->SetActive(true);
    // The take button and the note share one place in the window, so exactly one of them is
    // active.
    const bool can = m.CanTakePrize(id);
    takePrizeWndBtn->SetActive(can);
    prizeWndTxt->SetActive(!can);
    curSelectId = id;
    // The shown pictures side by side, the cue first for the prize that carries it.
    std::vector<UIActivityPrize*> shown;
    // Turns on the first picture built for this item and queues it for the layout below. An item
    // without a picture is passed over. The cue's picture keeps the name it was built with instead
    // of a count.
    auto show = [&](int itemId, int count) {
        for (UIActivityPrize* pic : activityPrize) {
            if (pic->itemId != itemId) continue;
            pic->gameObject()->SetActive(true);
            if (pic->txtCount && itemId != UIActivityPrize::CUE_PICTURE) pic->txtCount->SetText("x" + std::to_string(count));
            shown.push_back(pic);
            return;
        }
    };
    if (id == ActivityManager::CUE_PRIZE_ID) show(UIActivityPrize::CUE_PICTURE, 1);
    for (const PrizeItem& piece : pieces) show(piece.itemId, piece.count);
    const float step = 150;
    // Centres the row around the middle: one picture sits at 0, two at -75 and 75, three at -150,
    // 0 and 150. With none shown the body does not run, so size() - 1 is not evaluated on an empty
    // list.
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i]->GetComponent<engine::RectTransform>()->SetAnchoredPosition({(static_cast<float>(i) - (shown.size() - 1) * 0.5f) * step, 20});
}

// The id -1 means that no prize is selected, and TakePrize ignores it along with 0, so prize ids
// have to be positive.
void UIActivity::ClosePrizeWnd() {
    prizeWnd->SetActive(false);
    curSelectId = -1;
}

void UIActivity::TakePrize() {
    if (curSelectId <= 0) return;
    ActivityManager& m = ActivityManager::instance();
    m.TakePrize(curSelectId);
    // The node is refreshed before the window closes, because ClosePrizeWnd resets curSelectId and
    // no node would match afterwards.
    for (UIActivityNode* n : nodes)
        if (n->id == curSelectId) n->Refresh();
    ClosePrizeWnd();
    if (m.IsTakenAllPrize()) ClickBack();
}

// The single way out, shared by the back button, the end of the activity and the last prize. The
// prize window hangs under the same root and goes with it.
void UIActivity::ClickBack() { engine::Destroy(gameObject()); }

// Creates the panel under parent and returns its component.
UIActivity* OpenActivityPanel(engine::Transform* parent) {
    const Theme& theme = Theme::Get();
    const Theme::Palette& p = theme.palette;
    ActivityManager& m = ActivityManager::instance();
    UIActivity* self = nullptr;
    // As tall as its rule line, the gifts over the bar and the stars under it.
    MetaWindow w = BuildMetaWindow(parent, "UIActivity", {1040, 480}, MetaText(TextId::LabelActivity, "星星活动"), [] {});
    self = w.root->gameObject()->AddComponent<UIActivity>();
    if (auto* close = w.window->Find("BackButton"))
        if (auto* b = close->gameObject()->GetComponent<engine::Button>()) {
            // The window was built with an empty close action, as the component did not exist yet;
            // the real one replaces it here.
            b->onClick.Clear();
            b->onClick.Add(self, [self] { self->ClickBack(); });
        }
    BuildText(w.window, {.name = "Rule", .rect = RectDef::At({0.5f, 1}, {0.5f, 1}, {-150, -70}, {600, 80}),
                         .text = "48小时内收集关卡星星，达到目标即可领取奖励！", .size = theme.text.body,
                         .alignment = engine::TextAnchor::MiddleLeft, .wrap = true});
    self->txtLeftTime = BuildText(w.window, {.name = "LeftTime", .rect = RectDef::At({1, 1}, {1, 1}, {-48, -66}, {260, 90}),
                                             .size = theme.text.lead, .color = p.gold, .alignment = engine::TextAnchor::MiddleRight,
                                             .style = engine::FontStyle::Bold, .wrap = true});

    // The bar: a well, the gold fill, the nodes above it and the marker of the current stars below.
    self->width = kBarWidth;
    engine::Image* barBg = BuildImage(w.window, ImageDef::RoundedRect("BarBg", RectDef::Centered({0, -110}, {kBarWidth, 28}), 14, p.well));
    self->imgBarBg = barBg->transform();
    ImageDef bar = ImageDef::RoundedRect("Bar", RectDef::Fill(3), 11, p.gold);
    bar.gradientBottom = engine::Color(0.93f, 0.55f, 0.1f, 1);
    // Fills from the left and starts empty; OnShow sets the amount.
    bar.fill = ImageDef::Fill{engine::Image::FillMethod::Horizontal, engine::Image::Left, true, 0};
    self->imgBar = BuildImage(self->imgBarBg, bar);
    engine::Transform* cur = BuildRect(self->imgBarBg, "Cur", RectDef::At({0, 0.5f}, {0.5f, 0.5f}, {0, -54}, {140, 70}))->transform();
    BuildImage(cur, {.name = "Star", .rect = RectDef::At({0.5f, 1}, {0.5f, 1}, {-30, 0}, {44, 44}), .sprite = engine::Sprite::Find("Icons/StarLit")});
    self->txtCurStar = BuildText(cur, {.name = "CurStar", .rect = RectDef::At({0.5f, 1}, {0, 1}, {0, -2}, {80, 44}),
                                       .size = theme.text.figure, .color = p.gold, .alignment = engine::TextAnchor::MiddleLeft,
                                       .style = engine::FontStyle::Bold});
    self->imgCur = cur;
    for (const ActivityPrize& prize : m.prizeList()) {
        // Placed like the marker, as a fraction of the bar: a percent of 0.25 gives x = 205. The
        // marker reaches a gift when the fill equals the gift's percent.
        engine::Transform* nodeT = BuildRect(self->imgBarBg, "Node" + std::to_string(prize.id),
                                             RectDef::At({0, 0.5f}, {0.5f, 0}, {prize.percent * kBarWidth, 24}, {110, 150}))->transform();
        auto* node = nodeT->gameObject()->AddComponent<UIActivityNode>();
        node->id = prize.id;
        node->parentUI = self;
        node->effectGO = BuildImage(nodeT, ImageDef::Ellipse("Glow", RectDef::Centered({0, 20}, {130, 130}), {1, 0.85f, 0.3f, 0.35f}))->gameObject();
        ButtonDef gift;
        gift.name = "BtnGift";
        gift.rect = RectDef::Centered({0, 20}, {88, 88});
        gift.image = {.name = "Gift", .sprite = engine::Sprite::Find("Icons/GiftBox"), .raycastTarget = true};
        // Without the gift picture a plain rounded box takes its place. It must take the pointer
        // too, or the gift could not be tapped.
        if (!gift.image.sprite) gift.image = ImageDef::RoundedRect("Gift", {}, theme.radius.small, p.warningDeep).TakingPointer();
        gift.onClick = [node] { node->OnClick(); };
        node->btnGift = BuildButton(nodeT, gift);
        node->star = BuildText(nodeT, {.name = "Star", .rect = RectDef::At({0.5f, 0}, {0.5f, 0}, {0, -4}, {110, 36}),
                                       .text = std::to_string(prize.star) + "★", .size = theme.text.body, .color = p.gold,
                                       .style = engine::FontStyle::Bold});
        self->nodes.push_back(node);
    }

    // The prize window: the rewards' pictures, the take button or the note that it is not reached.
    MetaWindow pw = BuildMetaWindow(w.root, "PrizeWnd", {620, 400}, "活动奖励", [self] { self->ClosePrizeWnd(); });
    self->prizeWnd = pw.root->gameObject();
    // The pictures are built once and then shown or hidden per prize. They start on top of each
    // other in the middle, and OpenPrizeWnd spreads out the ones it shows.
    for (int itemId : kPictures) {
        engine::Transform* picT = BuildRect(pw.window, "Prize" + std::to_string(itemId), RectDef::Centered({0, 20}, {130, 150}))->transform();
        auto* pic = picT->gameObject()->AddComponent<UIActivityPrize>();
        pic->itemId = itemId;
        BuildImage(picT, ImageDef::RoundedRect("Ground", RectDef::Centered({0, 20}, {120, 120}), theme.radius.control, p.button));
        // CUE_PICTURE is a key for finding the picture, not an item id, so the icon and the name
        // come from CUE_ITEM_ID.
        if (itemId == UIActivityPrize::CUE_PICTURE) {
            BuildItemIcon(picT, "Icon", RectDef::Centered({0, 20}, {96, 96}), ActivityManager::CUE_ITEM_ID);
            pic->txtCount = BuildText(picT, {.name = "Count", .rect = RectDef::At({0.5f, 0}, {0.5f, 0}, {0, 0}, {150, 36}),
                                             .text = ItemName(ActivityManager::CUE_ITEM_ID), .size = theme.text.caption});
        } else {
            BuildItemIcon(picT, "Icon", RectDef::Centered({0, 20}, {80, 80}), itemId);
            pic->txtCount = BuildText(picT, {.name = "Count", .rect = RectDef::At({0.5f, 0}, {0.5f, 0}, {0, 0}, {150, 36}),
                                             .size = theme.text.body, .color = p.gold, .style = engine::FontStyle::Bold});
        }
        self->activityPrize.push_back(pic);
    }
    self->takePrizeWndBtn = BuildMetaButton(pw.window, "Take", RectDef::At({0.5f, 0}, {0.5f, 0}, {0, 40}, {240, 72}), "领取",
                                            [self] { self->TakePrize(); }, true)
                                ->gameObject();
    self->prizeWndTxt = BuildText(pw.window, {.name = "NotYet", .rect = RectDef::At({0.5f, 0}, {0.5f, 0}, {0, 40}, {500, 60}),
                                              .text = "星星还不够，继续闯关吧", .size = theme.text.lead})
                            ->gameObject();
    self->prizeWnd->SetActive(false);

    // Both calls wait until the texts, the bar and the nodes exist. Countdown is called directly
    // because Update would leave the time blank for the first second.
    self->OnShow();
    self->Countdown();
    return self;
}

}  // namespace game
