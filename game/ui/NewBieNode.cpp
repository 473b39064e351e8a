/*
 * Applies the guide's state to a home-screen button once, in Start: the node whose object name
 * matches the guide's first node shows a bobbing arrow, while another node is disabled and dimmed.
 * Start finds the arrow as a named child, so AddArrow has to run before it. Click passes the
 * node's level on to the home screen.
 */
#include "game/ui/NewBieNode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/config/LevelDataIndex.h"
#include "game/core/ConstantData.h"
#include "game/ui/LaunchUIController.h"
#include "game/ui/NewBie.h"
#include "game/ui/Theme.h"
#include "game/ui/UIDefs.h"

namespace game {

namespace {
constexpr float kArrowLift = 4.0f;  // the arrow's foot over the node's top edge
constexpr float kBob = 12.0f;       // how far it dips towards the node, and back
// Time for one way: the foot goes from 4 down to 4 - 12 = -8 in half a second and the yoyo loop
// brings it back, so a full cycle lasts one second.
constexpr float kBobTime = 0.5f;
}  // namespace

bool NewBieNode::isFirstNode() const { return gameObject()->name() == NewBie::instance().firstNode(); }

engine::GameObject* NewBieNode::arrow() const {
    engine::Transform* t = transform()->Find(kArrow);
    return t ? t->gameObject() : nullptr;
}

engine::Button* NewBieNode::button() const { return GetComponent<engine::Button>(); }

void NewBieNode::Start() {
    const bool guiding = NewBie::instance().enable();
    if (isFirstNode()) {
        engine::GameObject* a = arrow();
        if (!a) return;
        a->SetActive(guiding);
        // Only a shown arrow moves: a still home screen costs no redraw once the guide is done.
        if (guiding)
            if (auto* rt = a->GetComponent<engine::RectTransform>())
                engine::Tweens::To<float>([rt] { return rt->anchoredPosition().y; },
                                          [rt](float y) { rt->SetAnchoredPosition({rt->anchoredPosition().x, y}); }, kArrowLift - kBob,
                                          kBobTime, rt)
                    ->SetEase(engine::Ease::InOutSine)
                    ->SetLoops(-1, engine::LoopType::Yoyo)
                    ->SetUnscaled();
        return;
    }
    if (!guiding) return;
    // This blocks the press; the alpha below changes only the look, so both are needed.
    if (engine::Button* b = button()) b->SetInteractable(false);
    // The button's tint reaches only its frame; the group greys the picture and the caption too.
    auto* group = GetComponent<engine::CanvasGroup>();
    // A group already on the node is reused and its alpha overwritten.
    if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
    group->alpha = kHeldBackAlpha;
}

bool NewBieNode::Click() {
    if (!NewBie::instance().enable() || !levelData) return false;
    LaunchUIController* home = LaunchUIController::instance();
    // Passes on the level start's own result, so a start refused for short stamina also gives
    // false.
    return home && home->GoMisstion(levelData);
}

std::shared_ptr<LevelData> NewBieNode::FirstLevel() {
    // Prefers the level table already loaded and falls back to the shipped one; an empty table
    // gives null, which makes Click do nothing.
    std::shared_ptr<LevelDataIndex> index = ConstantData::LevelDatas ? ConstantData::LevelDatas : LevelDataIndex::Shipped();
    return index && index->Count() > 0 ? index->Item(0) : nullptr;
}

engine::GameObject* NewBieNode::AddArrow(engine::GameObject* node) {
    const Theme& theme = Theme::Get();
    // The arrow's bottom centre sits 4 units above the node's top centre. Its name must stay
    // kArrow, because arrow() looks it up by that.
    engine::Image* arrow = BuildImage(node->transform(), {.name = kArrow,
                                                          .rect = RectDef::At({0.5f, 1}, {0.5f, 0}, {0, kArrowLift}, {64, 72}),
                                                          .sprite = engine::Sprite::Find("UI/GuideArrow"),
                                                          .color = engine::Colors::white});
    arrow->preserveAspect = true;
    BuildText(arrow->transform(), {.name = "Hint",
                                   // Left of the arrow, where the screen's title is not.
                                   .rect = RectDef::At({0, 0.5f}, {1, 0.5f}, {-8, 6}, {190, 44}),
                                   .text = kHint,
                                   .size = theme.text.lead,
                                   .color = theme.palette.gold,
                                   .alignment = engine::TextAnchor::MiddleRight,
                                   .style = engine::FontStyle::Bold,
                                   .outlineWidth = 2.0f});
    arrow->gameObject()->SetActive(false);
    return arrow->gameObject();
}

}  // namespace game
