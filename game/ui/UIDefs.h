#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGenerator.h"
#include "game/ui/Theme.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

// Screens are built from these small definitions: fill in what differs from the defaults (which
// come from the theme) and hand the definition to its Build function, which makes a child of
// `parent` on the parent's layer and returns the component it created.
//
//     TextDef def;
//     def.text = "暂停";
//     def.size = Theme::Get().text.title;
//     BuildText(window, def);

// Where a UI object sits in its parent: anchors (fractions of the parent), pivot (fraction of
// itself), anchored position and size (the size delta: with stretched anchors, what it adds to the
// anchored span). The default fills the parent.
struct RectDef {
    engine::Vector2 anchorMin{0, 0};
    engine::Vector2 anchorMax{1, 1};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 position{0, 0};
    engine::Vector2 size{0, 0};

    // Fixed size, anchored at one point of the parent.
    static RectDef At(engine::Vector2 anchor, engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size);
    // Fixed size about the parent's centre.
    static RectDef Centered(engine::Vector2 position, engine::Vector2 size, engine::Vector2 pivot = {0.5f, 0.5f});
    // Spans the parent between two anchors.
    static RectDef Span(engine::Vector2 anchorMin, engine::Vector2 anchorMax, engine::Vector2 pivot,
                        engine::Vector2 position, engine::Vector2 size);
    static RectDef Fill(float inset = 0.0f);
};

enum class Shape { Rect, RoundedRect, Ellipse, Ring };

// An image: a sprite when one is given, else a shape drawn crisp at any size.
struct ImageDef {
    std::string name = "Image";
    RectDef rect = {};
    std::shared_ptr<engine::Sprite> sprite = nullptr;  // wins over the shape
    Shape shape = Shape::Rect;
    float cornerRadius = 0.0f;   // RoundedRect, in UI units
    float ringThickness = 0.1f;  // Ring, a fraction of the radius
    engine::Color color = engine::Colors::white;
    std::optional<engine::Color> gradientBottom = std::nullopt;  // a vertical gradient from colour at the top
    // Filled images show part of themselves (rings of a clock, bars).
    struct Fill {
        engine::Image::FillMethod method = engine::Image::FillMethod::Radial360;
        int origin = 0;
        bool clockwise = true;
        float amount = 1.0f;
    };
    std::optional<Fill> fill = std::nullopt;
    bool raycastTarget = false;  // decoration lets the pointer through

    static ImageDef RoundedRect(std::string name, RectDef rect, float cornerRadius, engine::Color color);
    static ImageDef Ellipse(std::string name, RectDef rect, engine::Color color);
    static ImageDef Ring(std::string name, RectDef rect, float thickness, engine::Color color);
    // The ground of a panel: rounded chrome that takes the pointer, so nothing beneath reacts.
    static ImageDef Panel(float cornerRadius = Theme::Get().radius.panel);
    // The same image, taking the pointer (a control's face rather than decoration).
    ImageDef TakingPointer() const;
};

// A label. Sizes below the theme's floor (minBody, or minTitle for titles) are raised to it.
struct TextDef {
    std::string name = "Text";
    RectDef rect = {};
    std::string text = {};
    int size = Theme::Get().text.body;
    bool title = false;
    engine::Color color = Theme::Get().palette.text;
    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
    engine::FontStyle style = engine::FontStyle::Normal;
    bool wrap = false;  // false: one line, running past the rect rather than breaking
    float outlineWidth = 0.0f;
    bool raycastTarget = false;  // a label never takes a touch meant for what lies under it
};

// A button: its rect, its caption, its ground (the image's name and rect are the button's own), the
// look of the label that fills it (its text is `text`), and what a click does. A fixed width or
// height below the touch target is raised to it.
struct ButtonDef {
    std::string name = "Button";
    RectDef rect = RectDef::Centered({0, 0}, {320, 72});
    std::string text = {};
    ImageDef image = DefaultImage();
    TextDef label = DefaultLabel();
    std::function<void()> onClick = nullptr;
    bool interactable = true;

    static ImageDef DefaultImage();
    static TextDef DefaultLabel();
};

// A panel: a rect with a ground (none for a bare container) and children, made in this order so
// that labels draw over images and buttons over both.
struct PanelDef {
    std::string name = "Panel";
    RectDef rect = {};
    std::optional<ImageDef> background = ImageDef::Panel();
    std::vector<ImageDef> images = {};
    std::vector<TextDef> texts = {};
    std::vector<ButtonDef> buttons = {};
};

// A bare UI object (a container, or a holder for components that draw nothing).
engine::RectTransform* BuildRect(engine::Transform* parent, const std::string& name, const RectDef& def = {});
engine::Image* BuildImage(engine::Transform* parent, const ImageDef& def);
engine::Text* BuildText(engine::Transform* parent, const TextDef& def);
engine::Button* BuildButton(engine::Transform* parent, const ButtonDef& def);
engine::RectTransform* BuildPanel(engine::Transform* parent, const PanelDef& def);

// The size a text of the definition gets: its own, or the theme's floor.
int TextSizeFor(const TextDef& def);

// "Show" and "Hide" triggers that fade the object's canvas group (and whether it takes the
// pointer) with the theme's motion, on real time so they work while the game is paused.
engine::Animator* AddShowHide(engine::GameObject* go, bool shown);

}  // namespace game
