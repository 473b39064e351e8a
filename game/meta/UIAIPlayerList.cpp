/*
 * Builds a sideways scrolling row of opponent cards and keeps their locks in step with the ladder.
 * Build loads the battle table, places one card per row at a fixed spacing and hands it its data,
 * the scroller and a copy of the choose callback. Refresh walks the built objects, finds the cards
 * by their component and locks or unlocks them by id. No separate list of cards is kept: the
 * component and its battleInfo link the two steps, so Refresh can run on the returned view at any
 * later time.
 */
#include "game/meta/UIAIPlayerList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/meta/BattleInfoMgr.h"
#include "game/meta/UIAIPlayerItem.h"
#include "game/ui/Theme.h"
#include "game/ui/UIDefs.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {
// Width and height of a card. With 330 from centre to centre, a width of 250 leaves a gap of 80
// between neighbours.
constexpr Vector2 kEntry{250, 380};
constexpr float kSpacing = 330;
}  // namespace

// Returns the clipping view, which is the object Refresh expects. Load has to run first, because
// the content width, the cards and their locks are read from BattleInfoMgr.
GameObject* UIAIPlayerList::Build(Transform* parent, std::function<void(const BattleInfo&)> onChoose) {
    BattleInfoMgr::Load();
    const Theme& theme = Theme::Get();
    const Theme::Palette& p = theme.palette;
    GameObject* view = BuildImage(parent, {.name = "AIPlayerList", .color = p.clear, .raycastTarget = true})->gameObject();
    view->AddComponent<engine::RectMask2D>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    const auto& rows = BattleInfoMgr::battleInfos();
    // The cards are placed by hand, so the width comes from the row count: three rows give 330 * 3
    // + 200 = 1190.
    engine::RectTransform* content =
        BuildRect(view->transform(), "Content", RectDef::Span({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {kSpacing * rows.size() + 200, 0}));
    scroll->content = content;
    for (size_t i = 0; i < rows.size(); ++i) {
        const BattleInfo& row = rows[i];
        // Centre of slot i from the content's left edge: 265 for the first card, 595 for the
        // second. With three rows the last is at 925, as far from the right edge at 1190 as the
        // first is from the left.
        const float x = 100 + kSpacing * (i + 0.5f);
        ImageDef ground = ImageDef::RoundedRect("Opponent" + std::to_string(row.id), RectDef::At({0, 0.5f}, {0.5f, 0.5f}, {x, 0}, kEntry),
                                                theme.radius.window, p.button)
                              .TakingPointer();
        engine::Image* bg = BuildImage(content->transform(), ground);
        GameObject* go = bg->gameObject();
        Transform* t = go->transform();
        auto* item = go->AddComponent<UIAIPlayerItem>();
        item->bgImg = bg;
        item->battleInfo = row;
        item->scrollRect = scroll;
        // Copied and not moved, since the cards after this one need the callback as well.
        item->onClick = onChoose;
        auto* button = go->AddComponent<engine::Button>();
        button->transition = false;
        button->onClick.Add(item, [item] { item->OnClick(); });
        // The portrait: the opponent's own picture when there is one, else a disc with the name's
        // first character in one of the portrait colours.
        auto portrait = engine::Sprite::Find("Title_" + row.name);
        ImageDef head = portrait ? ImageDef{.name = "HeaderIcon", .rect = RectDef::At({0.5f, 1}, {0.5f, 1}, {0, -24}, {150, 150}), .sprite = portrait}
                                 : ImageDef::Ellipse("HeaderIcon", RectDef::At({0.5f, 1}, {0.5f, 1}, {0, -24}, {150, 150}),
                                                     i % 2 ? p.portrait2 : p.portrait1);
        item->headerIcon = BuildImage(t, head);
        if (!portrait) {
            // A lead byte of 0xE0 or above takes three bytes, the UTF-8 length of the usual
            // Chinese characters, and an ASCII letter takes one. An empty name gives an empty
            // initial.
            const size_t len = row.name.empty() ? 0 : (static_cast<unsigned char>(row.name[0]) >= 0xE0 ? 3 : 1);
            BuildText(item->headerIcon->transform(), {.name = "Initial", .text = row.name.substr(0, len), .size = 72,
                                                       .style = engine::FontStyle::Bold});
        }
        item->name = BuildText(t, {.name = "Name",
                                   .rect = RectDef::Span({0, 1}, {1, 1}, {0.5f, 1}, {0, -186}, {-20, 48}),
                                   .text = row.name,
                                   .size = theme.text.figure,
                                   .style = engine::FontStyle::Bold});
        item->chipsLbl = BuildText(t, {.name = "ChipsLbl",
                                       .rect = RectDef::At({0.5f, 0}, {0.5f, 0}, {-70, 112}, {100, 40}),
                                       .text = "奖励",
                                       .size = theme.text.body});
        item->chipIcon1 = BuildImage(t, {.name = "ChipIcon1", .rect = RectDef::At({0.5f, 0}, {0.5f, 0}, {-8, 112}, {40, 40}),
                                         .sprite = engine::Sprite::Find("Icons/Image_chip2")});
        item->chips = BuildText(t, {.name = "Chips",
                                    .rect = RectDef::At({0.5f, 0}, {0, 0}, {16, 108}, {140, 48}),
                                    .text = std::to_string(row.chips),
                                    .size = theme.text.title,
                                    .alignment = engine::TextAnchor::MiddleLeft,
                                    .style = engine::FontStyle::Bold,
                                    .outlineWidth = 2.0f});
        item->chipIcon2 = BuildImage(t, {.name = "ChipIcon2", .rect = RectDef::At({0.5f, 0}, {0.5f, 0}, {-64, 50}, {34, 34}),
                                         .sprite = engine::Sprite::Find("Icons/Image_chip2")});
        item->fee = BuildText(t, {.name = "Fee",
                                  .rect = RectDef::At({0.5f, 0}, {0, 0}, {-40, 48}, {160, 40}),
                                  .size = theme.text.body,
                                  .alignment = engine::TextAnchor::MiddleLeft});
        item->SetFee(row.fee);
        // Centred 100 below the card's top edge, which puts it on the portrait, whose centre is at
        // 24 + 150 / 2 = 99.
        item->lockImg = BuildImage(t, {.name = "LockImg", .rect = RectDef::At({0.5f, 1}, {0.5f, 0.5f}, {0, -100}, {96, 96}),
                                       .sprite = engine::Sprite::Find("Icons/Lock")});
    }
    // The cards get their first locked or open state here, by the same walk that later updates
    // use.
    Refresh(view);
    return view;
}

// Visits the whole tree below the list with an explicit stack instead of recursion. The visiting
// order does not matter, as a card's state depends on its own id alone.
void UIAIPlayerList::Refresh(GameObject* list) {
    std::vector<Transform*> stack{list->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (auto* item = t->gameObject()->GetComponent<UIAIPlayerItem>())
            if (item->battleInfo) {
                if (BattleInfoMgr::IsLock(item->battleInfo->id)) item->Lock();
                else item->Unlock();
            }
        // Children are pushed for cards too, so the walk also passes through their pictures and
        // texts, which carry no card component.
        for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
    }
}

}  // namespace game
