/*
 * Builds and runs the modal dialog and two kinds of passing tip, which are made from registered
 * templates under the current screen's root. A static Show instantiates a template, and the
 * component then fills in its text and triggers the show animation. A dialog ends by a click or
 * the back key, which hides it and then runs the matching callback; a tip ends on its own timer.
 * The object's name is shared state: the back key and the one-at-a-time tip checks search by it,
 * so anything closing is renamed before it fades.
 */
#include "game/ui/TextDialog.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "engine/render/BakedArt.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/OrvLocalizationConfiguration.h"
#include "game/table/GameManager.h"
#include "game/ui/BaseUIController.h"
#include "game/ui/Theme.h"
#include "game/ui/UIDefs.h"

namespace game {

using engine::GameObject;
using engine::Transform;

namespace {

// An empty table entry gives way to the fallback, so a button is not built with a blank caption.
std::string TextOf(int id, const char* fallback) {
    std::string s = OrvLocalizationConfiguration::GetValue(id);
    return s.empty() ? std::string(fallback) : s;
}

// Where dialogs and tips of the current screen go.
Transform* UIRoot() {
    GameObject* root = GameManager::CurrentUIRoot();
    return root ? root->transform() : nullptr;
}

// Fades the object out and destroys it once it has faded, on real time (a paused game too).
void HideAndDestroy(GameObject* go) {
    if (!go) return;
    if (auto* a = go->GetComponent<engine::Animator>()) a->SetTrigger("Hide");
    // The handle is looked up again when the timer fires, as the object may have gone with its
    // screen in the meantime.
    engine::Handle<GameObject> h(go);
    // The extra 0.05 s lets the hide animation finish first: with motion.show at 0.2 the object
    // goes after 0.25 s.
    engine::Tweens::DelayedCall(Theme::Get().motion.show + 0.05f, [h] {
        if (GameObject* g = h.Get()) engine::Destroy(g);
    })->SetUnscaled();
}

}  // namespace

// ---- TextDialog ----

void TextDialog::Awake() {
    gameObject()->SetName(kObjectName);
    s_Dialogs.emplace_back(this);
    // A dialog over a paused game takes the place of the pause menu.
    if (BaseUIController* hud = BaseUIController::Instance())
        if (!hud->menuHide()) hud->OnMenuButtonClick();
}

void TextDialog::OnDestroy() {
    // Hide already takes a dialog off the list; this covers one destroyed without being hidden,
    // such as with its screen. Handles that have gone dead are swept out in the same pass.
    std::erase_if(s_Dialogs, [this](const engine::Handle<TextDialog>& h) { return !h || h.Get() == this; });
}

// With the second button off, the first moves to the middle (x 0) and keeps its height. The text
// and the layout are set before the animation is triggered.
void TextDialog::Show(const std::string& text) {
    if (engine::Text* t = m_Text.Get()) t->SetText(text);
    if (GameObject* b2 = m_Button2.Get()) b2->SetActive(false);
    if (GameObject* b1 = m_Button1.Get())
        if (auto* rt = b1->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({0, rt->anchoredPosition().y});
    if (auto* a = gameObject()->GetComponent<engine::Animator>()) a->SetTrigger("Show");
}

// Cancel goes to x -150 and OK to x 150. The buttons are 240 wide, so they cover -270 to -30 and
// 30 to 270, leaving a gap of 60 inside the 640 wide window.
void TextDialog::Show2Button(const std::string& text) {
    if (engine::Text* t = m_Text.Get()) t->SetText(text);
    if (GameObject* b2 = m_Button2.Get()) {
        b2->SetActive(true);
        if (auto* rt = b2->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({-150, rt->anchoredPosition().y});
    }
    if (GameObject* b1 = m_Button1.Get())
        if (auto* rt = b1->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({150, rt->anchoredPosition().y});
    if (auto* a = gameObject()->GetComponent<engine::Animator>()) a->SetTrigger("Show");
}

void TextDialog::Hide() {
    // The flag makes closing a one-time step: the buttons still exist while the dialog fades, and
    // a second press must not run a callback again or start another destroy timer.
    if (m_Hidden) return;
    m_Hidden = true;
    std::erase_if(s_Dialogs, [this](const engine::Handle<TextDialog>& h) { return !h || h.Get() == this; });
    // Gone by name at once, so the back key does not find it again while it fades.
    gameObject()->SetName("TextDialogClosing");
    HideAndDestroy(gameObject());
}

// Hides before calling back, so a callback that opens another dialog finds this one already off
// the list and renamed. The function is copied to a local first, which keeps it alive even if the
// callback replaces onOk or destroys the dialog.
void TextDialog::OnClick() {
    if (m_Hidden) return;
    Hide();
    if (auto fn = onOk) fn();
}

// Reached from the cancel button and, through CancelLast, from the back key. A one-button dialog
// opened by the static Show has no onCancel, so the back key just closes it and onOk does not run.
void TextDialog::OnCancel() {
    if (m_Hidden) return;
    Hide();
    if (auto fn = onCancel) fn();
}

void TextDialog::SetButtonText(const std::string& text, int button) {
    // Any number other than 2 means the first button.
    engine::Text* t = button == 2 ? m_Button2Text.Get() : m_Button1Text.Get();
    if (t) t->SetText(text);
}

void TextDialog::SetButtonText(int textId, int button) { SetButtonText(OrvLocalizationConfiguration::GetValue(textId), button); }

// Returns null when there is no parent, when the template gives no object or when that object has
// no TextDialog, so callers test the result before filling in callbacks.
TextDialog* TextDialog::Open(Transform* parent) {
    if (!parent) {
        engine::LoggerHelper::Warning("TextDialog: no screen to show a dialog on", false);
        return nullptr;
    }
    GameObject* go = engine::Resources::Instantiate(kTemplate, parent);
    return go ? go->GetComponent<TextDialog>() : nullptr;
}

// Null does not mean failure here: it is also the result when the host's tip window took the
// message. A caller that goes on to use the dialog, for example to change a caption, must check it
// first.
TextDialog* TextDialog::Show(const std::string& text, std::function<void()> ok) {
    if (tipWindow.show) {
        tipWindow.show(text, std::move(ok));
        return nullptr;
    }
    TextDialog* d = Open(UIRoot());
    if (!d) return nullptr;
    d->onOk = std::move(ok);
    d->Show(text);
    return d;
}

TextDialog* TextDialog::Show(int textId, std::function<void()> ok) {
    return Show(OrvLocalizationConfiguration::GetValue(textId), std::move(ok));
}

TextDialog* TextDialog::Show2Button(const std::string& text, std::function<void()> ok, std::function<void()> cancel,
                                    const std::string& icon) {
    // Tested apart from `show`, so a host that fills in just one of the two functions still gets
    // in-scene dialogs for the other kind.
    if (tipWindow.show2) {
        tipWindow.show2(text, std::move(ok), std::move(cancel), icon);
        return nullptr;
    }
    TextDialog* d = Open(UIRoot());
    if (!d) return nullptr;
    d->onOk = std::move(ok);
    d->onCancel = std::move(cancel);
    // The template starts with its icon inactive. A name that finds no sprite leaves it so, rather
    // than showing an empty image.
    if (!icon.empty())
        if (engine::Image* img = d->m_Icon.Get()) {
            img->sprite = engine::Sprite::Find(icon);
            img->gameObject()->SetActive(img->sprite != nullptr);
        }
    d->Show2Button(text);
    return d;
}

TextDialog* TextDialog::Show2Button(int textId, std::function<void()> ok, std::function<void()> cancel, const std::string& icon) {
    return Show2Button(OrvLocalizationConfiguration::GetValue(textId), std::move(ok), std::move(cancel), icon);
}

// Looks at the direct children of `root` in order and keeps the last match, so of two open dialogs
// the later child is cancelled and the earlier one stays for the next press. Returns true once a
// dialog has been cancelled, whether or not it had a callback.
bool TextDialog::CancelLast(Transform* root) {
    if (!root) return false;
    TextDialog* last = nullptr;
    for (Transform* child : root->children())
        if (child->gameObject()->name() == kObjectName && child->gameObject()->activeInHierarchy())
            if (auto* d = child->gameObject()->GetComponent<TextDialog>(); d && !d->hidden()) last = d;
    if (!last) return false;
    last->OnCancel();
    return true;
}

void TextDialog::RegisterTemplate() {
    // The builder runs for each Instantiate, so every dialog gets its own objects and reads the
    // captions afresh.
    engine::Resources::Register(kTemplate, [](Transform* parent) -> GameObject* {
        const Theme& theme = Theme::Get();
        GameObject* go = BuildRect(parent, kObjectName)->gameObject();
        AddShowHide(go, false);
        // Built before the window so it lies behind it, and takes the pointer so that presses do
        // not reach the screen below.
        BuildImage(go->transform(), {.name = "Backdrop", .color = theme.palette.backdrop, .raycastTarget = true});
        ImageDef frame = ImageDef::Panel(theme.radius.window);
        frame.name = "Window";
        frame.rect = RectDef::Centered({0, 0}, {640, 360});
        // The framed picture is optional: without it the plain themed panel set up above is kept.
        if (auto sprite = engine::Sprite::Find("UI/CardFrame")) {
            frame.sprite = sprite;
            frame.color = engine::Colors::white;  // the picture's own colours, untinted
        }
        engine::Image* window = BuildImage(go->transform(), frame);
        // Slicing keeps the frame's corners from stretching with the window, and the multiplier
        // allows for the scale the picture was baked at.
        if (frame.sprite) {
            window->type = engine::Image::Type::Sliced;
            window->pixelsPerUnitMultiplier = engine::BakedArt::ScaleOf("UI/CardFrame");
        }
        Transform* w = window->transform();
        engine::Image* icon = BuildImage(w, {.name = "Icon", .rect = RectDef::At({0.5f, 1}, {0.5f, 0.5f}, {0, -70}, {72, 72})});
        icon->preserveAspect = true;
        icon->gameObject()->SetActive(false);
        engine::Text* text = BuildText(w, {.name = "Text",
                                           .rect = RectDef::Span({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 40}, {-80, -150}),
                                           .size = theme.text.lead,
                                           .wrap = true});
        auto* dialog = go->AddComponent<TextDialog>();
        // The click handlers hold this handle, not the raw pointer, so a click that comes after
        // the dialog is gone does nothing.
        engine::Handle<TextDialog> h(dialog);
        // This helper captures by reference and is called just within the builder; the click
        // functions passed to it outlive the builder, so they must capture by value.
        auto button = [&](const char* name, std::string caption, bool primary, std::function<void()> click) {
            ButtonDef def;
            def.name = name;
            def.rect = RectDef::At({0.5f, 0}, {0.5f, 0}, {0, 56}, {240, 76});
            def.text = std::move(caption);
            // The answer that goes on stands out; the one that holds back stays quiet.
            def.image.color = primary ? engine::Color{0.20f, 0.55f, 0.30f, 1} : theme.palette.well;
            def.onClick = std::move(click);
            return BuildButton(w, def);
        };
        engine::Button* ok = button("OkButton", TextOf(527, "确定"), true, [h] {
            if (TextDialog* d = h.Get()) d->OnClick();
        });
        engine::Button* cancel = button("CancelButton", TextOf(528, "取消"), false, [h] {
            if (TextDialog* d = h.Get()) d->OnCancel();
        });
        dialog->m_Text = text;
        dialog->m_Icon = icon;
        dialog->m_Button1 = ok->gameObject();
        dialog->m_Button2 = cancel->gameObject();
        dialog->m_Button1Text = ok->gameObject()->GetComponentInChildren<engine::Text>();
        dialog->m_Button2Text = cancel->gameObject()->GetComponentInChildren<engine::Text>();
        return go;
    });
}

// ---- TopBarTip ----

TopBarTip* TopBarTip::Show(const std::string& text) {
    Transform* root = UIRoot();
    if (!root) return nullptr;
    // The name is the lock: while an object called "TopBar" hangs under the root, a new text is
    // dropped and null returned, not queued.
    if (root->Find(kObjectName)) return nullptr;
    GameObject* go = engine::Resources::Instantiate(kTemplate, root);
    TopBarTip* tip = go ? go->GetComponent<TopBarTip>() : nullptr;
    if (!tip) return nullptr;
    if (engine::Text* t = tip->m_Text.Get()) t->SetText(text);
    go->SetName(kObjectName);
    return tip;
}

TopBarTip* TopBarTip::Show(int textId) { return Show(OrvLocalizationConfiguration::GetValue(textId)); }

// Starts the bar 60 units above its resting place and eases it down: from the template's y of -18
// it is set to 42 and slides back to -18. All timing is unscaled, so it also plays in a paused
// game.
void TopBarTip::Start() {
    if (auto* a = gameObject()->GetComponent<engine::Animator>()) a->SetTrigger("Show");
    auto* rt = gameObject()->GetComponent<engine::RectTransform>();
    const float motion = Theme::Get().motion.panel;
    engine::Handle<GameObject> h(gameObject());
    if (rt) {
        const engine::Vector2 shown = rt->anchoredPosition();
        rt->SetAnchoredPosition({shown.x, shown.y + 60});
        engine::Tweens::To<float>([rt] { return rt->anchoredPosition().y; },
                                  [rt](float y) { rt->SetAnchoredPosition({rt->anchoredPosition().x, y}); }, shown.y, motion, gameObject())
            ->SetEase(Theme::Get().motion.ease)
            ->SetUnscaled();
    }
    // The wait counts from the start of the slide: 0.25 s of motion plus 2 s of m_ShowTime gives
    // 2.25 s before the fade begins.
    engine::Tweens::DelayedCall(motion + m_ShowTime, [h] {
        if (GameObject* g = h.Get()) {
            // Renaming frees the name at once, so a new bar can be shown while this one fades.
            g->SetName("TopBarClosing");
            HideAndDestroy(g);
        }
    }, gameObject())->SetUnscaled();
}

void TopBarTip::RegisterTemplate() {
    engine::Resources::Register(kTemplate, [](Transform* parent) -> GameObject* {
        const Theme& theme = Theme::Get();
        ImageDef bar = ImageDef::RoundedRect(kObjectName, RectDef::At({0.5f, 1}, {0.5f, 1}, {0, -18}, {760, 76}), theme.radius.control,
                                             theme.palette.chrome);
        engine::Image* img = BuildImage(parent, bar);
        BuildImage(img->transform(), ImageDef::RoundedRect("Accent", RectDef::Span({0, 0}, {0, 1}, {0, 0.5f}, {10, 0}, {8, -24}), 4,
                                                           theme.palette.gold));
        engine::Text* t = BuildText(img->transform(), {.name = "Text",
                                                       .rect = RectDef::Fill(24),
                                                       .size = theme.text.lead});
        AddShowHide(img->gameObject(), false);
        auto* tip = img->gameObject()->AddComponent<TopBarTip>();
        tip->m_Text = t;
        return img->gameObject();
    });
}

// ---- FloatTip ----

FloatTip* FloatTip::Show(const std::string& text) {
    Transform* root = UIRoot();
    if (!root) return nullptr;
    if (root->Find(kObjectName)) return nullptr;
    GameObject* go = engine::Resources::Instantiate(kTemplate, root);
    FloatTip* tip = go ? go->GetComponent<FloatTip>() : nullptr;
    if (!tip) return nullptr;
    go->SetActive(true);
    if (engine::Text* t = tip->m_Text.Get()) t->SetText(text);
    go->SetName(kObjectName);
    return tip;
}

FloatTip* FloatTip::Show(int textId) { return Show(OrvLocalizationConfiguration::GetValue(textId)); }

// Runs in two stages: the show clip plays, and its end, not a fixed delay, starts the hold in
// OnFloatTipShown.
void FloatTip::Start() {
    auto* a = gameObject()->GetComponent<engine::Animator>();
    if (!a) return;
    engine::Handle<FloatTip> h(this);
    // Subscribed before the trigger below so the clip's end cannot be missed. The state name is
    // checked because the hide clip reports its end too, and that must not start a second hold.
    a->onClipEnd.Add(this, [h](const std::string& state) {
        if (FloatTip* tip = h.Get(); tip && state == "Show") tip->OnFloatTipShown();
    });
    a->SetTrigger("Show");
    if (auto* rt = gameObject()->GetComponent<engine::RectTransform>()) {
        const engine::Vector2 at = rt->anchoredPosition();
        // Begins 40 units low and rises to its place: with the template's y of 40 it travels from
        // 0 to 40.
        rt->SetAnchoredPosition({at.x, at.y - 40});
        engine::Tweens::To<float>([rt] { return rt->anchoredPosition().y; },
                                  [rt](float y) { rt->SetAnchoredPosition({rt->anchoredPosition().x, y}); }, at.y,
                                  Theme::Get().motion.panel, gameObject())
            ->SetEase(Theme::Get().motion.ease)
            ->SetUnscaled();
    }
}

// The 1.5 s hold runs on real time; the tip then gives up its name, which lets the next one in,
// and fades.
void FloatTip::OnFloatTipShown() {
    engine::Handle<GameObject> h(gameObject());
    engine::Tweens::DelayedCall(1.5f, [h] {
        if (GameObject* g = h.Get()) {
            g->SetName("FloatTipClosing");
            HideAndDestroy(g);
        }
    }, gameObject())->SetUnscaled();
}

void FloatTip::RegisterTemplate() {
    engine::Resources::Register(kTemplate, [](Transform* parent) -> GameObject* {
        const Theme& theme = Theme::Get();
        engine::Image* img = BuildImage(parent, ImageDef::RoundedRect(kObjectName, RectDef::Centered({0, 40}, {560, 84}),
                                                                      theme.radius.control, theme.palette.chrome));
        engine::Text* t = BuildText(img->transform(), {.name = "Text", .rect = RectDef::Fill(16), .size = theme.text.lead,
                                                       .color = theme.palette.gold});
        AddShowHide(img->gameObject(), false);
        auto* tip = img->gameObject()->AddComponent<FloatTip>();
        tip->m_Text = t;
        return img->gameObject();
    });
}

// Has to run before the first dialog or tip is shown, since each is instantiated by its template
// name.
void RegisterDialogTemplates() {
    TextDialog::RegisterTemplate();
    TopBarTip::RegisterTemplate();
    FloatTip::RegisterTemplate();
}

}  // namespace game
