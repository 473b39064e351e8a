/*
 * Makes the cover that hides a scene change and starts its rise. Build gives the object a single
 * Rise clip, whose LoadScene event comes at the very end, when the cover is fully up. Raise stores
 * the target index in the AnimationTools beside the animator before it plays the clip. The same
 * index marks a rise in progress, with -1 meaning that no scene has been asked for.
 */
#include "game/ui/RiseMask.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ConstantData.h"
#include "game/ui/AnimationTools.h"
#include "game/ui/Theme.h"
#include "game/ui/UIDefs.h"

namespace game {

engine::GameObject* RiseMask::Build(engine::Transform* parent) {
    const Theme& theme = Theme::Get();
    ImageDef cover{.name = kObjectName, .color = theme.palette.cover, .raycastTarget = true};
    cover.gradientBottom = theme.palette.chrome;
    engine::Image* img = BuildImage(parent, cover);
    engine::GameObject* go = img->gameObject();
    BuildImage(go->transform(), ImageDef::RoundedRect("Rule", RectDef::Span({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 6}), 0,
                                                      theme.palette.gold));
    BuildText(go->transform(), {.name = "Text",
                                .rect = RectDef::At({1, 0}, {1, 0}, {-48, 36}, {360, 48}),
                                .text = "加载中...",
                                .size = theme.text.lead,
                                .color = theme.palette.gold,
                                .alignment = engine::TextAnchor::MiddleRight});
    auto* group = go->AddComponent<engine::CanvasGroup>();
    auto* a = go->AddComponent<engine::Animator>();
    // Unscaled time lets the curtain rise even while the time scale is zero.
    a->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    engine::AnimationClip rise;
    rise.length = kRiseTime;
    rise.play = [group](engine::Animator& an) {
        auto* rt = an.gameObject()->GetComponent<engine::RectTransform>();
        // The cover starts one parent height down: with a height of 720 it runs from y -720 to 0.
        // 720 is also the fallback when there is no parent rect.
        const float h = rt && rt->parentRect() ? rt->parentRect()->rect().height : 720.0f;
        rt->SetAnchoredPosition({0, -h});
        group->alpha = 0.6f;
        an.Track(engine::Tweens::To<float>([rt] { return rt->anchoredPosition().y; }, [rt](float y) { rt->SetAnchoredPosition({0, y}); },
                                           0.0f, kRiseTime)
                     ->SetEase(engine::Ease::OutCubic));
        an.Track(engine::Tweens::To<float>([group] { return group->alpha; }, [group](float v) { group->alpha = v; }, 1.0f, kRiseTime));
    };
    rise.events.push_back({kRiseTime, "LoadScene", ""});
    a->AddState("Rise", rise);
    auto* tools = go->AddComponent<AnimationTools>();
    // A negative index lets the first Raise past its guard.
    tools->sceneIndex = -1;
    go->SetActive(false);
    return go;
}

void RiseMask::Raise(engine::GameObject* mask, int sceneIndex) {
    if (!mask) {
        engine::SceneManager::LoadScene(sceneIndex);
        return;
    }
    auto* tools = mask->GetComponent<AnimationTools>();
    // A second request during a rise is dropped, so the first target stays.
    if (mask->activeSelf() && tools && tools->sceneIndex >= 0) return;
    if (tools) tools->sceneIndex = sceneIndex;
    // The last sibling is drawn over the parent's other children.
    mask->transform()->SetAsLastSibling();
    mask->SetActive(true);
    if (auto* a = mask->GetComponent<engine::Animator>()) a->Play("Rise");
    if (ConstantData::onMaskRiseup.Count() > 0) ConstantData::onMaskRiseup.Invoke();
}

}  // namespace game
