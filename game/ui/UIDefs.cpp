/*
 * Turns plain definition structs into live UI objects. BuildRect creates the object and its rect;
 * the image, text, button and panel builders each start from it and add their own component, and
 * BuildPanel calls the others for its children. Defaults and minimum sizes are read from the Theme
 * at the time of the call. Where a builder must adjust a definition it works on a copy, so one
 * definition can be used repeatedly. AddShowHide stands apart: it adds fading to an object that
 * already exists.
 */
#include "game/ui/UIDefs.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/core/Transform.h"
#include "engine/tween/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

RectDef RectDef::At(Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    // The same anchor for min and max leaves no span to add to, so size is the actual extent.
    return {anchor, anchor, pivot, position, size};
}

RectDef RectDef::Centered(Vector2 position, Vector2 size, Vector2 pivot) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, pivot, position, size};
}

RectDef RectDef::Span(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size) {
    return {anchorMin, anchorMax, pivot, position, size};
}

// With stretched anchors the size is added to the parent's, so an inset counts twice: Fill(10)
// gives -20 on each axis, and a 300 by 100 parent holds a 280 by 80 child.
RectDef RectDef::Fill(float inset) { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset}}; }

ImageDef ImageDef::RoundedRect(std::string name, RectDef rect, float cornerRadius, engine::Color color) {
    return {.name = std::move(name), .rect = rect, .shape = Shape::RoundedRect, .cornerRadius = cornerRadius, .color = color};
}

ImageDef ImageDef::Ellipse(std::string name, RectDef rect, engine::Color color) {
    return {.name = std::move(name), .rect = rect, .shape = Shape::Ellipse, .color = color};
}

ImageDef ImageDef::Ring(std::string name, RectDef rect, float thickness, engine::Color color) {
    return {.name = std::move(name), .rect = rect, .shape = Shape::Ring, .ringThickness = thickness, .color = color};
}

ImageDef ImageDef::TakingPointer() const {
    ImageDef def = *this;
    def.raycastTarget = true;
    return def;
}

ImageDef ImageDef::Panel(float cornerRadius) {
    ImageDef def;
    def.name = "Panel";
    def.shape = Shape::RoundedRect;
    def.cornerRadius = cornerRadius;
    def.color = Theme::Get().palette.chrome;
    def.raycastTarget = true;
    return def;
}

ImageDef ButtonDef::DefaultImage() {
    // Starts from the panel's look to keep the rounded shape and the pointer, then swaps the
    // colour. The name "Panel" it carries has no effect on a button, which is named by ButtonDef.
    ImageDef def = ImageDef::Panel(Theme::Get().radius.control);
    def.color = Theme::Get().palette.button;
    return def;
}

TextDef ButtonDef::DefaultLabel() {
    TextDef def;
    def.size = Theme::Get().text.button;
    return def;
}

namespace {

std::shared_ptr<engine::Sprite> SpriteFor(const ImageDef& def) {
    if (def.sprite) return def.sprite;
    // There is no default case, so a compiler can warn when a new Shape is not handled. The return
    // after the switch covers values outside the enum.
    switch (def.shape) {
        case Shape::Rect: return nullptr;
        case Shape::RoundedRect: return engine::Sprite::RoundedRect(def.cornerRadius);
        case Shape::Ellipse: return engine::Sprite::Ellipse();
        case Shape::Ring: return engine::Sprite::Ring(def.ringThickness);
    }
    return nullptr;
}

// Ignores the definition's name and rect, because the object already has both. That lets
// BuildButton and BuildPanel draw their ground on their own object.
engine::Image* AttachImage(GameObject* go, const ImageDef& def) {
    auto* img = go->AddComponent<engine::Image>();
    img->sprite = SpriteFor(def);
    img->color = def.color;
    img->raycastTarget = def.raycastTarget;
    // An absent gradient or fill leaves the image component's own defaults untouched.
    if (def.gradientBottom) {
        img->useGradient = true;
        img->gradientBottom = *def.gradientBottom;
    }
    if (def.fill) {
        img->type = engine::Image::Type::Filled;
        img->fillMethod = def.fill->method;
        img->fillOrigin = def.fill->origin;
        img->fillClockwise = def.fill->clockwise;
        img->SetFillAmount(def.fill->amount);
    }
    return img;
}

// A fixed extent below the touch target grows to it; a stretched one follows its parent.
RectDef WithTouchTarget(RectDef rect) {
    // Equal anchors on an axis mean the size there is a real extent; otherwise it is an addition
    // to the span, often negative, and raising it would push the button past its parent. With a
    // target of 88, a fixed 320 by 72 becomes 320 by 88, while Fill(10) keeps its -20.
    const float least = Theme::Get().touchTarget;
    if (rect.anchorMin.x == rect.anchorMax.x) rect.size.x = std::max(rect.size.x, least);
    if (rect.anchorMin.y == rect.anchorMax.y) rect.size.y = std::max(rect.size.y, least);
    return rect;
}

}  // namespace

engine::RectTransform* BuildRect(Transform* parent, const std::string& name, const RectDef& def) {
    GameObject* go = GameObject::Create(name, parent);
    // Without a parent the object keeps the layer it was created with.
    if (parent) go->SetLayer(parent->gameObject()->layer());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->Set(def.anchorMin, def.anchorMax, def.pivot, def.position, def.size);
    return rt;
}

engine::Image* BuildImage(Transform* parent, const ImageDef& def) {
    return AttachImage(BuildRect(parent, def.name, def.rect)->gameObject(), def);
}

int TextSizeFor(const TextDef& def) {
    const Theme& theme = Theme::Get();
    // The title flag only chooses which floor applies; it does not enlarge the text. With a floor
    // of 24, size 20 becomes 24 and size 30 stays.
    return std::max(def.size, def.title ? theme.text.minTitle : theme.text.minBody);
}

engine::Text* BuildText(Transform* parent, const TextDef& def) {
    auto* t = BuildRect(parent, def.name, def.rect)->gameObject()->AddComponent<engine::Text>();
    t->SetText(def.text);
    t->fontSize = TextSizeFor(def);
    // Unreadable on a phone: raised, and said so, since the screen asked for less.
    if (t->fontSize != def.size)
        engine::LoggerHelper::Warning("text " + def.name + " \"" + def.text + "\" at size " + std::to_string(def.size) + " raised to " +
                                          std::to_string(t->fontSize),
                                      false);
    t->color = def.color;
    t->alignment = def.alignment;
    t->fontStyle = def.style;
    t->horizontalOverflow = def.wrap ? engine::HorizontalWrapMode::Wrap : engine::HorizontalWrapMode::Overflow;
    t->outlineWidth = def.outlineWidth;
    t->raycastTarget = def.raycastTarget;
    return t;
}

engine::Button* BuildButton(Transform* parent, const ButtonDef& def) {
    // The rect is enlarged before the object is made, so the ground and a label that fills the
    // button grow with it.
    GameObject* go = BuildRect(parent, def.name, WithTouchTarget(def.rect))->gameObject();
    ImageDef ground = def.image;
    ground.raycastTarget = true;  // the ground is what the finger hits
    AttachImage(go, ground);
    auto* button = go->AddComponent<engine::Button>();
    button->SetInteractable(def.interactable);
    // An empty function is not registered, since calling one would throw.
    if (def.onClick) button->onClick.Add(button, def.onClick);
    TextDef label = def.label;
    // Replaces whatever text the label definition holds; the caption comes from ButtonDef::text
    // alone.
    label.text = def.text;
    BuildText(go->transform(), label);
    return button;
}

engine::RectTransform* BuildPanel(Transform* parent, const PanelDef& def) {
    engine::RectTransform* rt = BuildRect(parent, def.name, def.rect);
    // Drawn on the panel's own object, so it lies behind all the children made below.
    if (def.background) AttachImage(rt->gameObject(), *def.background);
    for (const ImageDef& d : def.images) BuildImage(rt->transform(), d);
    for (const TextDef& d : def.texts) BuildText(rt->transform(), d);
    for (const ButtonDef& d : def.buttons) BuildButton(rt->transform(), d);
    return rt;
}

engine::Animator* AddShowHide(GameObject* go, bool shown) {
    const Theme::Motion& motion = Theme::Get().motion;
    auto* group = go->GetOrAddComponent<engine::CanvasGroup>();
    // Alpha and pointer blocking are set here directly, so the object is right before any clip has
    // played.
    group->alpha = shown ? 1.0f : 0.0f;
    group->blocksRaycasts = shown;
    auto* a = go->AddComponent<engine::Animator>();
    a->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    // The clips outlive this call, so they hold a copy of the motion settings and the group's
    // pointer. The group must therefore stay on the object as long as the animator can play.
    auto fade = [group, motion](float to) {
        engine::AnimationClip clip;
        clip.length = motion.show;
        clip.play = [group, to, motion](engine::Animator& an) {
            // Switched as the fade begins, not when it ends: a closing window stops taking touches
            // while still visible, and an opening one blocks what lies beneath at once.
            group->blocksRaycasts = to > 0.5f;
            // Runs from the current alpha, so a Hide that interrupts a Show at 0.4 goes from 0.4
            // to 0 without a jump, still over the full motion.show.
            an.Track(engine::Tweens::To<float>([group] { return group->alpha; }, [group](float v) { group->alpha = v; }, to,
                                               motion.show)
                         ->SetEase(motion.ease));
        };
        return clip;
    };
    // The state that matches the starting alpha is added first; its fade goes from 1 to 1 or 0 to
    // 0 and changes nothing visible.
    a->AddState(shown ? "Show" : "Hide", fade(shown ? 1.0f : 0.0f));
    a->AddState(shown ? "Hide" : "Show", fade(shown ? 0.0f : 1.0f));
    a->AddTriggerTransition("", "Show", "Show");
    a->AddTriggerTransition("", "Hide", "Hide");
    return a;
}

}  // namespace game
