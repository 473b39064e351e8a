/*
 * Drives one level entry of a scrolling list: its locked or unlocked look, its click, and its
 * size, which grows towards the middle of the view. Lock() and Unlock() set colours only and do
 * not decide whether the level is open; OnClick() asks BattleInfoMgr for that at the moment of the
 * click. Update() works out the scale afresh from the scroll position, independently of the lock
 * state.
 */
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

// Records the images' colours once, before the first tint changes them. While none of the images
// is set the list stays empty, and the next call tries again.
void UIAIPlayerItem::KeepBaseColours() {
    if (!m_Base.empty()) return;
    for (engine::Image* img : {bgImg.Get(), headerIcon.Get(), chipIcon1.Get(), chipIcon2.Get()})
        if (img) m_Base.emplace_back(img, img->color);
}

void UIAIPlayerItem::TintAll(Color c) {
    KeepBaseColours();
    // Multiplies the recorded colour, not the current one, so repeated locking does not darken the
    // images further, and white brings back the original exactly.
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
    // A locked level is refused with a tip, if a tip handler is set, and never reaches onClick.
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
    // Content at -100, entry at 700 and a view 800 wide give -100 + 700 - 400 = 200 units right of
    // the middle.
    const float x = content->anchoredPosition().x + rt->anchoredPosition().x - viewMid;
    const float k = std::clamp(std::abs(x) / kScaleSpan, 0.0f, 1.0f);
    // Scale falls linearly from 1.3 in the middle to 1 at kScaleSpan and beyond: at 200 units k is
    // 0.5 and the scale 1.15. The clamp on k stops farther entries from shrinking below their own
    // size.
    const float s = 1.3f + (1.0f - 1.3f) * k;
    // Set only on a change: a still list redraws nothing.
    if (std::abs(transform()->localScale().x - s) > 1e-4f) transform()->SetLocalScale({s, s, 1});
}

}  // namespace game
