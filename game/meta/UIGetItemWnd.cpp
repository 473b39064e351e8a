/*
 * Shows a won item in a window that pops open, then runs the caller's OK or close action and fades
 * away. Open builds the window and starts the scale tween, whose end calls TriggerAnimationEnd;
 * that reveals the picture and, in automatic mode, goes on to ClickOK. Both click methods pass the
 * same m_done flag before they act, and both end in Hide. Hide destroys the object after the fade,
 * so the delayed steps hold handles and check them before use.
 */
#include "game/meta/UIGetItemWnd.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/LoggerHelper.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/ItemInfoMgr.h"
#include "game/meta/MetaPanelParts.h"

namespace game {

// The count appears as text beside the picture; granting the item is left to the caller, for
// example in onClickOK.
UIGetItemWnd* UIGetItemWnd::Open(engine::Transform* parent, int itemId, int count, std::function<void()> onClickOK,
                                 std::function<void()> onClickClose, bool autoTriggerClick) {
    const Theme& theme = Theme::Get();
    UIGetItemWnd* self = nullptr;
    MetaWindow w = BuildMetaWindow(parent, "UIGetItemWnd", {520, 470}, "恭喜获得", [&self] {
        if (self) self->ClickClose();
    });
    self = w.root->gameObject()->AddComponent<UIGetItemWnd>();
    // The close button's action needs the window it belongs to: bound again now that it exists.
    if (auto* close = w.window->Find("BackButton")) {
        if (auto* b = close->gameObject()->GetComponent<engine::Button>()) {
            // The first action holds a reference to the local variable self, which ends when Open
            // returns, so it has to be dropped here and replaced by one that copies the pointer.
            b->onClick.Clear();
            b->onClick.Add(self, [self] { self->ClickClose(); });
        }
    }
    self->window = w.window;
    self->txtTitle = w.title;
    self->onClickOK = std::move(onClickOK);
    self->onClickClose = std::move(onClickClose);

    // A soft glow behind the prize.
    engine::Transform* holder = BuildRect(w.window, "IconHolder", RectDef::Centered({0, 40}, {200, 220}))->transform();
    BuildImage(holder, ImageDef::Ellipse("Glow", RectDef::Centered({0, 30}, {190, 190}), {1.0f, 0.8f, 0.28f, 0.22f}));
    self->imgIcon = BuildItemIcon(holder, "Icon", RectDef::Centered({0, 30}, {120, 120}), itemId);
    self->txtNum = BuildText(holder, {.name = "Num", .rect = RectDef::Centered({0, -86}, {240, 44}),
                                      .text = "x" + std::to_string(count), .size = theme.text.figure,
                                      .color = theme.palette.gold, .style = engine::FontStyle::Bold, .outlineWidth = 2.0f});
    // Hides glow, picture and count together until the pop has finished. TriggerAnimationEnd finds
    // this holder as the icon's parent, so the icon must stay its direct child.
    holder->gameObject()->SetActive(false);
    // An item without info leaves the name line empty.
    auto info = ItemInfoMgr::GetInfo(itemId);
    self->txtDesc = BuildText(w.window, {.name = "Desc", .rect = RectDef::Centered({0, -96}, {440, 40}),
                                         .text = info ? info->name : std::string(), .size = theme.text.lead});
    self->okBtnGO = BuildMetaButton(w.window, "OK", RectDef::Centered({0, -168}, {240, 72}), "确定",
                                    [self] { self->ClickOK(); }, true)
                        ->gameObject();
    // Comes after okBtnGO is set; before that the mode would be stored but the button left as it
    // is.
    self->SetAutoTriggerClick(autoTriggerClick);

    // The pop: the window grows in with an overshoot, on real time so it runs while paused.
    w.window->SetLocalScale(engine::Vector3(0.6f));
    engine::Tweens::Scale(w.window, 1.0f, OPEN_SECONDS)
        ->SetEase(engine::Ease::OutBack)
        ->SetUnscaled()
        ->SetTarget(self)
        ->OnComplete([h = engine::Handle<UIGetItemWnd>(self)] {
            if (UIGetItemWnd* wnd = h.Get()) wnd->TriggerAnimationEnd();
        });
    return self;
}

void UIGetItemWnd::SetAutoTriggerClick(bool v) {
    m_auto = v;
    if (okBtnGO) okBtnGO->SetActive(!v);
}

// The m_opened flag lets this take effect once, so a second call can't trigger OK again.
void UIGetItemWnd::TriggerAnimationEnd() {
    if (m_opened) return;
    m_opened = true;
    if (imgIcon && imgIcon->parent()) imgIcon->parent()->gameObject()->SetActive(true);
    engine::LoggerHelper::Info("get item trigger", false);
    if (!m_auto) return;
    ClickOK();
}

// Sharing m_done with ClickClose means that one of the two actions runs, and runs once, however
// often the buttons are tapped during the fade.
void UIGetItemWnd::ClickOK() {
    if (m_done) return;
    m_done = true;
    if (onClickOK) onClickOK();
    if (m_auto) {
        engine::Tweens::DelayedCall(AUTO_HIDE_SECONDS, [h = engine::Handle<UIGetItemWnd>(this)] {
            if (UIGetItemWnd* wnd = h.Get()) wnd->Hide();
        }, this)->SetUnscaled();
    } else {
        Hide();
    }
}

void UIGetItemWnd::ClickClose() {
    if (m_done) return;
    m_done = true;
    if (onClickClose) onClickClose();
    Hide();
}

// Raycasts are turned off before the fade starts, so the fading window no longer blocks taps meant
// for what lies behind it.
void UIGetItemWnd::Hide() {
    auto* group = gameObject()->GetOrAddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    engine::Tweens::To<float>([group] { return group->alpha; }, [group](float v) { group->alpha = v; }, 0.0f,
                              Theme::Get().motion.show, this)
        ->SetUnscaled()
        ->OnComplete([go = engine::Handle<engine::GameObject>(gameObject())] {
            if (engine::GameObject* g = go.Get()) engine::Destroy(g);
        });
}

}  // namespace game
