#include "game/meta/UIAIPlayerItem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/meta/BattleInfoMgr.h"
#include "game/ui/Theme.h"
#include "game/ui/UIDefs.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

constexpr Vector2 kEntry{250, 380};
constexpr float kSpacing = 330;
// How far from the middle (UI units) an entry has shrunk back to its own size.
constexpr float kScaleSpan = 400;

Color Rgb(int r, int g, int b) { return Color(r / 255.0f, g / 255.0f, b / 255.0f, 1); }
const Color kGrey{0.5f, 0.5f, 0.5f, 1};
const Color kGreyText{0.227451f, 0.227451f, 0.227451f, 1};

void Tint(engine::Text* t, Color c) {
    if (t) t->color = c;
}

}  // namespace

void UIAIPlayerItem::SetFee(int value) {
    if (engine::Text* t = fee.Get()) t->SetText("费用:" + std::to_string(value));
}

void UIAIPlayerItem::KeepBaseColours() {
    if (!m_Base.empty()) return;
    for (engine::Image* img : {bgImg.Get(), headerIcon.Get(), chipIcon1.Get(), chipIcon2.Get()})
        if (img) m_Base.emplace_back(img, img->color);
}

void UIAIPlayerItem::TintAll(Color c) {
    KeepBaseColours();
    for (auto& [h, base] : m_Base)
        if (engine::Image* img = h.Get()) img->color = Color(base.r * c.r, base.g * c.g, base.b * c.b, base.a * c.a);
}

void UIAIPlayerItem::Unlock() {
    if (engine::Image* l = lockImg.Get()) l->gameObject()->SetActive(false);
    TintAll(engine::Colors::white);
    Tint(chipsLbl.Get(), engine::Colors::white);
    Tint(fee.Get(), engine::Colors::white);
    prizeTop = Rgb(255, 255, 47);
    prizeBottom = Rgb(238, 94, 0);
    prizeOutline = Color(0.572549f, 0.082353f, 0, 0.5f);
    if (engine::Text* t = chips.Get()) {
        t->color = prizeTop;
        t->outlineColor = prizeOutline;
    }
}

void UIAIPlayerItem::Lock() {
    if (engine::Image* l = lockImg.Get()) l->gameObject()->SetActive(true);
    TintAll(kGrey);
    Tint(chipsLbl.Get(), kGreyText);
    Tint(fee.Get(), kGreyText);
    prizeTop = Rgb(96, 96, 96);
    prizeBottom = Rgb(28, 28, 28);
    prizeOutline = Color(0.090196f, 0.090196f, 0.090196f, 1);
    if (engine::Text* t = chips.Get()) {
        t->color = prizeTop;
        t->outlineColor = prizeOutline;
    }
}

void UIAIPlayerItem::OnClick() {
    engine::LoggerHelper::Info("click level", false);
    if (!onClick || !battleInfo) return;
    if (BattleInfoMgr::IsLock(battleInfo->id)) {
        if (showTopTip) showTopTip(BattleInfoMgr::RefusalText(BattleInfoMgr::StartResult::Locked));
        return;
    }
    onClick(*battleInfo);
}

void UIAIPlayerItem::Update() {
    engine::ScrollRect* scroll = scrollRect.Get();
    auto* rt = gameObject()->GetComponent<engine::RectTransform>();
    auto* content = scroll ? scroll->content.Get() : nullptr;
    if (!rt || !content) return;
    auto* view = scroll->gameObject()->GetComponent<engine::RectTransform>();
    // The entry's distance from the middle of the view, in the list's own units.
    const float viewMid = view ? view->rect().width * 0.5f : 0.0f;
    const float x = content->anchoredPosition().x + rt->anchoredPosition().x - viewMid;
    const float k = std::clamp(std::abs(x) / kScaleSpan, 0.0f, 1.0f);
    const float s = 1.3f + (1.0f - 1.3f) * k;
    // Set only on a change: a still list redraws nothing.
    if (std::abs(transform()->localScale().x - s) > 1e-4f) transform()->SetLocalScale({s, s, 1});
}

GameObject* UIAIPlayerList::Build(Transform* parent, std::function<void(const BattleInfo&)> onChoose) {
    BattleInfoMgr::Load();
    const Theme& theme = Theme::Get();
    const Theme::Palette& p = theme.palette;
    GameObject* view = BuildImage(parent, {.name = "AIPlayerList", .color = p.clear, .raycastTarget = true})->gameObject();
    view->AddComponent<engine::RectMask2D>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    const auto& rows = BattleInfoMgr::battleInfos();
    engine::RectTransform* content =
        BuildRect(view->transform(), "Content", RectDef::Span({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {kSpacing * rows.size() + 200, 0}));
    scroll->content = content;
    for (size_t i = 0; i < rows.size(); ++i) {
        const BattleInfo& row = rows[i];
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
        item->lockImg = BuildImage(t, {.name = "LockImg", .rect = RectDef::At({0.5f, 1}, {0.5f, 0.5f}, {0, -100}, {96, 96}),
                                       .sprite = engine::Sprite::Find("Icons/Lock")});
    }
    Refresh(view);
    return view;
}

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
        for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
    }
}

}  // namespace game
