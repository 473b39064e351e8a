/*
 * Builds the ranking window once and afterwards refills the same rows in place. OpenRankPanel
 * creates one list row per board entry plus two floating copies of the player's row, then calls
 * OnSwitch for the first tab. Switching sorts the board in RankMgr, writes the new order into the
 * rows and ends in OnScrollChanged, which the scroll list also calls as it moves. That method
 * compares the player's place with the rows in view and decides whether the list row is lit or a
 * floating row shows. Places are 0-based throughout and become 1-based only in the rank text.
 */
#include "game/meta/UIRankPanel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/config/TextIds.h"
#include "game/meta/MetaPanelParts.h"
#include "game/meta/RankConfig.h"
#include "game/meta/RankMgr.h"
#include "game/meta/UIRankItem.h"

namespace game {

namespace {

const engine::Color kNormalFrame{0.12f, 0.20f, 0.38f, 1};
const engine::Color kPlayerFrame{0.55f, 0.38f, 0.08f, 1};
const engine::Color kMedals[3] = {{1.0f, 0.8f, 0.28f, 1}, {0.78f, 0.82f, 0.88f, 1}, {0.80f, 0.50f, 0.25f, 1}};

// Serves both the list rows and the two floating rows, so they share one layout. The texts that
// vary start empty, and SetRankItem has to run before the row can be shown.
UIRankItem* BuildRow(engine::Transform* parent, const std::string& name, const RectDef& rect) {
    const Theme& theme = Theme::Get();
    const Theme::Palette& p = theme.palette;
    engine::Image* frame = BuildImage(parent, ImageDef::RoundedRect(name, rect, theme.radius.control, kNormalFrame));
    engine::Transform* t = frame->transform();
    auto* row = t->gameObject()->AddComponent<UIRankItem>();
    row->imgFrame = frame;
    row->txtRank = BuildText(t, {.name = "Rank", .rect = RectDef::At({0, 0.5f}, {0, 0.5f}, {16, 0}, {80, 56}),
                                 .size = theme.text.figure, .color = p.text, .style = engine::FontStyle::Bold});
    row->headerIcon = BuildImage(t, ImageDef::Ellipse("Header", RectDef::At({0, 0.5f}, {0, 0.5f}, {110, 0}, {56, 56}), p.portrait1));
    row->txtPlayerName = BuildText(t, {.name = "Name", .rect = RectDef::At({0, 0.5f}, {0, 0.5f}, {184, 0}, {340, 50}),
                                       .size = theme.text.lead, .alignment = engine::TextAnchor::MiddleLeft});
    row->txtDesc = BuildText(t, {.name = "Desc", .rect = RectDef::At({0.5f, 0.5f}, {0.5f, 0.5f}, {80, 0}, {200, 40})});
    row->txtTime = BuildText(t, {.name = "Time", .rect = RectDef::At({0.5f, 0.5f}, {0.5f, 0.5f}, {80, 0}, {200, 40})});
    // The holder groups the star picture with its number, so SetRankItem can hide both by
    // switching off the parent of txtStar.
    engine::Transform* stars = BuildRect(t, "StarHolder", RectDef::At({1, 0.5f}, {1, 0.5f}, {-24, 0}, {200, 56}))->transform();
    BuildImage(stars, {.name = "Star", .rect = RectDef::At({0, 0.5f}, {0, 0.5f}, {40, 0}, {44, 44}), .sprite = engine::Sprite::Find("Icons/StarLit")});
    row->txtStar = BuildText(stars, {.name = "Stars", .rect = RectDef::At({1, 0.5f}, {1, 0.5f}, {0, 0}, {110, 50}),
                                     .size = theme.text.figure, .color = p.gold, .alignment = engine::TextAnchor::MiddleRight,
                                     .style = engine::FontStyle::Bold});
    row->txtScore = BuildText(t, {.name = "Score", .rect = RectDef::At({1, 0.5f}, {1, 0.5f}, {-24, 0}, {220, 50}),
                                  .size = theme.text.figure, .color = p.gold, .alignment = engine::TextAnchor::MiddleRight,
                                  .style = engine::FontStyle::Bold});
    return row;
}

}  // namespace

// Fills a row for the board that showStar selects, so showStar must be set before the call. The
// index is the 0-based place and must not be negative, because each value below 3 is used to index
// kMedals: index 0 shows "1" in the first medal colour, index 3 shows "4" in the plain text
// colour.
void UIRankPanel::SetRankItem(UIRankItem* row, const RankInfo& info, int index) {
    const Theme::Palette& p = Theme::Get().palette;
    row->txtPlayerName->SetText(info.name);
    row->txtTime->gameObject()->SetActive(false);
    row->txtScore->SetText(std::to_string(info.score));
    row->txtStar->SetText(std::to_string(info.star));
    row->txtStar->transform()->parent()->gameObject()->SetActive(showStar);
    row->txtStar->gameObject()->SetActive(showStar);
    row->txtScore->gameObject()->SetActive(!showStar);
    row->txtRank->SetText(std::to_string(index + 1));
    row->txtRank->color = index < 3 ? kMedals[index] : p.text;
    row->txtDesc->gameObject()->SetActive(false);
    // The player is recognised by name, the same test OnScrollChanged uses to find the row to
    // light. Other portraits alternate between two colours by even and odd place.
    const bool me = info.name == RankMgr::PLAYER_NAME;
    row->headerIcon->color = me ? p.gold : (index % 2 ? p.portrait2 : p.portrait1);
}

// Type 0 is the star board and 1 the score board, matching the order of the tabs. The flag is set
// first because SetRankItem reads it, and the sort comes before playerRank, which takes no type
// and so has to be asked once the new order stands.
void UIRankPanel::OnSwitch(int type) {
    showStar = type == 0;
    RankMgr::SortRankInfos(type);
    const int me = RankMgr::playerRank();
    SetRankItem(playerRankItem, RankMgr::playerRankInfo(), me);
    SetRankItem(playerTopRankItem, RankMgr::playerRankInfo(), me);
    for (size_t i = 0; i < cacheRankItems.size(); ++i) {
        const auto& board = RankMgr::GetRankInfos(type);
        if (i < board.size()) SetRankItem(cacheRankItems[i], board[i], static_cast<int>(i));
        // Each frame is reset here because the player may now sit in another row. OnScrollChanged
        // finds rows by their current name, so it could not find the previously lit one to clear
        // it.
        cacheRankItems[i]->imgFrame->color = kNormalFrame;
    }
    tabs[0]->SetInteractable(type != 0);
    tabs[1]->SetInteractable(type != 1);
    OnScrollChanged();
}

// Divides the scrolled distance by the row pitch, 76 + 8 = 84, and rounds down: an offset of 200
// gives 200 / 84 = 2.38, so row 2 is first. Pulling the list above its top makes the offset
// negative, and floor then gives -1 where a plain cast would give 0.
int UIRankPanel::FirstVisibleRow() const {
    const float offset = scroll && scroll->content ? scroll->content->anchoredPosition().y : 0.0f;
    return static_cast<int>(std::floor(offset / (ROW_HEIGHT + ROW_SPACING)));
}

// The view covers places first to first + 5. With first = 2, a player at place 1 gets the top
// floating row, one at place 8 the bottom one, and places 2 to 7 light the row in the list
// instead. Both floating rows must exist before this runs.
void UIRankPanel::OnScrollChanged() {
    const int first = FirstVisibleRow();
    UIRankItem* mine = nullptr;
    for (UIRankItem* row : cacheRankItems)
        if (row->txtPlayerName->text() == RankMgr::PLAYER_NAME) mine = row;
    if (mine) mine->imgFrame->color = kNormalFrame;
    const int place = RankMgr::playerRank();
    const bool inView = place >= first && place < first + VISIBLE_ROWS;
    playerTopRankItem->gameObject()->SetActive(place < first);
    playerRankItem->gameObject()->SetActive(place >= first + VISIBLE_ROWS);
    if (inView && mine) mine->imgFrame->color = kPlayerFrame;
}

void UIRankPanel::ClickBack() { engine::Destroy(gameObject()); }

UIRankPanel* OpenRankPanel(engine::Transform* parent) {
    RankConfig::Load();
    UIRankPanel* self = nullptr;
    MetaWindow w = BuildMetaWindow(parent, "UIRankPanel", {1000, 660}, MetaText(TextId::LabelRanking, "排行榜"), [] {});
    self = w.root->gameObject()->AddComponent<UIRankPanel>();
    if (auto* close = w.window->Find("BackButton"))
        if (auto* b = close->gameObject()->GetComponent<engine::Button>()) {
            // The panel component does not exist yet when the window is built, so the window gets
            // an empty close handler and the real one is bound here.
            b->onClick.Clear();
            b->onClick.Add(self, [self] { self->ClickBack(); });
        }
    const char* captions[2] = {"星星榜", "积分榜"};
    for (int i = 0; i < 2; ++i)
        self->tabs[i] = BuildMetaButton(w.window, i == 0 ? "TabStars" : "TabScore", RectDef::At({0.5f, 1}, {0.5f, 1}, {-120 + 240.0f * i, -52}, {220, 64}),
                                        captions[i], [self, i] { self->OnSwitch(i); });
    // The board on show has its tab held down (not pressable) and lit; the other stands back.
    for (engine::Button* tab : self->tabs) {
        tab->normalColor = engine::Color(0.62f, 0.62f, 0.62f, 1);
        tab->highlightedColor = engine::Color(0.75f, 0.75f, 0.75f, 1);
        tab->disabledColor = engine::Colors::white;
    }
    // Six rows with five gaps: 6 * 84 - 8 = 496. The last row's spacing is taken off so that the
    // view ends at the row's edge.
    const float listHeight = UIRankPanel::VISIBLE_ROWS * (UIRankPanel::ROW_HEIGHT + UIRankPanel::ROW_SPACING) - UIRankPanel::ROW_SPACING;
    const RectDef listRect = RectDef::At({0.5f, 0}, {0.5f, 0}, {0, 28}, {920, listHeight});
    const auto& board = RankMgr::GetRankInfos(0);
    MetaList list = BuildMetaList(w.window, listRect, static_cast<int>(board.size()), UIRankPanel::ROW_HEIGHT, UIRankPanel::ROW_SPACING);
    self->scroll = list.scroll;
    self->container = list.content;
    for (size_t i = 0; i < board.size(); ++i) {
        UIRankItem* row = BuildRow(list.content, "Row" + std::to_string(i), MetaListRow(static_cast<int>(i), UIRankPanel::ROW_HEIGHT, UIRankPanel::ROW_SPACING));
        self->SetRankItem(row, board[i], static_cast<int>(i));
        self->cacheRankItems.push_back(row);
    }
    // The player's floating rows, over the list's top and bottom rows.
    self->playerTopRankItem = BuildRow(w.window, "PlayerTop", RectDef::At({0.5f, 0}, {0.5f, 1}, {0, 28 + listHeight}, {920, UIRankPanel::ROW_HEIGHT}));
    self->playerRankItem = BuildRow(w.window, "PlayerBottom", RectDef::At({0.5f, 0}, {0.5f, 0}, {0, 28}, {920, UIRankPanel::ROW_HEIGHT}));
    for (UIRankItem* f : {self->playerTopRankItem, self->playerRankItem}) {
        f->imgFrame->color = kPlayerFrame;
        self->SetRankItem(f, RankMgr::playerRankInfo(), RankMgr::playerRank());
    }
    list.scroll->onValueChanged.Add(self, [self](engine::Vector2) { self->OnScrollChanged(); });
    // Runs last because it needs the tabs, the cached rows, both floating rows and the scroll to
    // be in place.
    self->OnSwitch(0);
    return self;
}

}  // namespace game
