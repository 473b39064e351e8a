/*
 * Builds the shared pieces of the meta-game's panels from the UI builders and the current Theme:
 * framed windows, buttons, item pictures and scrolling lists. Baked art is looked up by path, and
 * each piece has a look to fall back on when its sprite is not found. A caller builds a window
 * first, then puts buttons, icons or a list under the returned window transform, and later hands
 * the returned root to CloseMetaWindow. The functions keep no state of their own, so the caller
 * holds on to the returned pointers.
 */
#include "game/meta/MetaPanelParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/BakedArt.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/OrvLocalizationConfiguration.h"
#include "game/meta/ItemInfoMgr.h"

namespace game {

namespace {

constexpr const char* kPanelArt = "UI/PanelFrame";
constexpr const char* kButtonArt = "UI/ButtonFrame";

// Without a sprite the image is left as built, so a frame or button whose art is missing stays a
// plain coloured shape. With one, the multiplier comes from the scale the art was baked at, which
// keeps the sliced borders at their drawn size.
void Slice(engine::Image* img, const std::string& art) {
    if (!img->sprite) return;
    img->type = engine::Image::Type::Sliced;
    img->pixelsPerUnitMultiplier = engine::BakedArt::ScaleOf(art);
}

// The first character of a UTF-8 text.
std::string FirstCharacter(const std::string& s) {
    if (s.empty()) return "?";
    const unsigned char c = static_cast<unsigned char>(s[0]);
    // The lead byte tells the length of the sequence: 0x41 gives 1 byte, 0xC3 gives 2, 0xE7 (most
    // Chinese characters) 3 and 0xF0 4. Cutting by bytes instead would split a character and leave
    // invalid text.
    const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    return s.substr(0, n);
}

}  // namespace

engine::Image* BuildFrame(engine::Transform* parent, const std::string& name, const RectDef& rect, const std::string& art,
                          engine::Color tint) {
    ImageDef def = ImageDef::Panel();
    def.name = name;
    def.rect = rect;
    def.sprite = engine::Sprite::Find(art);
    // The tint is meant for the art; without the art the palette's chrome colour fills the
    // rectangle, since the default white tint would show as a white block.
    def.color = def.sprite ? tint : Theme::Get().palette.chrome;
    engine::Image* img = BuildImage(parent, def);
    Slice(img, art);
    return img;
}

MetaWindow BuildMetaWindow(engine::Transform* parent, const std::string& name, engine::Vector2 size, const std::string& title,
                           std::function<void()> onClose) {
    const Theme& theme = Theme::Get();
    MetaWindow w;
    // The backdrop takes the pointer so that clicks beside the window do not reach the panel
    // beneath.
    ImageDef backdrop{.name = name, .color = theme.palette.backdrop, .raycastTarget = true};
    w.root = BuildImage(parent, backdrop)->transform();
    // An opaque ground under the frame, so the panel beneath does not show through a window.
    BuildImage(w.root, ImageDef::RoundedRect("WindowGround", RectDef::Centered({0, 0}, size - engine::Vector2(8, 8)),
                                             theme.radius.window, theme.palette.cover));
    engine::Image* frame = BuildFrame(w.root, "Window", RectDef::Centered({0, 0}, size), kPanelArt);
    w.window = frame->transform();
    // The title sits on a gold ribbon across the frame's top edge.
    BuildImage(w.window, ImageDef::RoundedRect("TitleRibbon", RectDef::At({0.5f, 1}, {0.5f, 0.5f}, {0, -4}, {360, 64}),
                                               theme.radius.control, theme.palette.button));
    // Same rectangle as the ribbon, so the two must be changed together. Centred 4 units below the
    // top edge and 64 high, it reaches from 28 above the edge to 36 below it.
    w.title = BuildText(w.window, {.name = "Title",
                                   .rect = RectDef::At({0.5f, 1}, {0.5f, 0.5f}, {0, -4}, {360, 64}),
                                   .text = title,
                                   .size = theme.text.title,
                                   .title = true,
                                   .color = theme.palette.gold,
                                   .outlineWidth = 2.0f});
    // An empty onClose gives a window with no close button, and so nothing named "BackButton" for
    // the back key to press; such a window has to be closed by its own content.
    if (onClose) {
        ButtonDef close;
        close.name = "BackButton";  // the back key presses it
        close.rect = RectDef::At({1, 1}, {0.5f, 0.5f}, {-18, -18}, {64, 64});
        close.text = "×";
        close.image = ImageDef::Ellipse("Close", {}, theme.palette.warningDeep).TakingPointer();
        close.label.size = theme.text.figure;
        close.onClick = std::move(onClose);
        BuildButton(w.window, close);
    }
    return w;
}

engine::Button* BuildMetaButton(engine::Transform* parent, const std::string& name, const RectDef& rect, const std::string& text,
                                std::function<void()> onClick, bool gold) {
    const Theme& theme = Theme::Get();
    ButtonDef def;
    def.name = name;
    def.rect = rect;
    def.text = text;
    if (gold) {
        // The one action that pays out: a gold face, brighter at the top.
        def.image.color = engine::Color(1.0f, 0.88f, 0.45f, 1);
        def.image.gradientBottom = engine::Color(0.93f, 0.62f, 0.12f, 1);
    } else {
        def.image.sprite = engine::Sprite::Find(kButtonArt);
        if (def.image.sprite) def.image.color = engine::Colors::white;
    }
    def.label.color = gold ? theme.palette.chrome : theme.palette.text;
    def.label.style = engine::FontStyle::Bold;
    def.onClick = std::move(onClick);
    engine::Button* b = BuildButton(parent, def);
    // A gold button is given no sprite, so Slice leaves its gradient face alone; only the framed
    // variant is sliced.
    if (auto* img = b->gameObject()->GetComponent<engine::Image>()) Slice(img, kButtonArt);
    return b;
}

std::shared_ptr<engine::Sprite> ItemIcon(int itemId) {
    auto info = ItemInfoMgr::GetInfo(itemId);
    if (!info || info->icon.empty()) return nullptr;
    return engine::Sprite::Find("Icons/" + info->icon);
}

std::string ItemName(int itemId) {
    auto info = ItemInfoMgr::GetInfo(itemId);
    return info ? info->name : std::string();
}

// Callers get a transform in either case and need not know which picture was built. An item
// without a name still shows a disc, lettered "?" by FirstCharacter.
engine::Transform* BuildItemIcon(engine::Transform* parent, const std::string& name, const RectDef& rect, int itemId) {
    const Theme& theme = Theme::Get();
    if (auto sprite = ItemIcon(itemId)) {
        engine::Image* img = BuildImage(parent, {.name = name, .rect = rect, .sprite = sprite});
        img->preserveAspect = true;
        return img->transform();
    }
    engine::Image* disc = BuildImage(parent, ImageDef::Ellipse(name, rect, theme.palette.gold));
    engine::Transform* rt = disc->transform();
    BuildText(rt, {.name = "Letter", .text = FirstCharacter(ItemName(itemId)), .size = theme.text.figure,
                   .color = theme.palette.chrome, .style = engine::FontStyle::Bold});
    return rt;
}

// The fallback also covers an id whose text is empty, so a label is blank only if the fallback
// itself is.
std::string MetaText(int id, const std::string& fallback) {
    if (!OrvLocalizationConfiguration::Instance()) return fallback;
    std::string s = OrvLocalizationConfiguration::GetValue(id);
    return s.empty() ? fallback : s;
}

void CloseMetaWindow(engine::Transform* root) {
    if (root) engine::Destroy(root->gameObject());
}

}  // namespace game

#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace game {

// The view clips and takes the drag, while the content, hung from its top edge, carries the rows.
// Rows are not created here: the caller builds them under the returned content with MetaListRow.
MetaList BuildMetaList(engine::Transform* window, const RectDef& rect, int rows, float rowHeight, float spacing) {
    MetaList list;
    engine::Image* view = BuildImage(window, {.name = "Viewport", .rect = rect, .color = Theme::Get().palette.clear, .raycastTarget = true});
    view->gameObject()->AddComponent<engine::RectMask2D>();
    // Spacing lies only between rows: 3 rows of 80 with spacing 10 make 260. The max keeps an
    // empty list at height 0 instead of -10.
    const float height = rows * rowHeight + std::max(0, rows - 1) * spacing;
    engine::RectTransform* content = BuildRect(view->transform(), "Content", RectDef::Span({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, height}));
    list.scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    list.scroll->content = content;
    list.scroll->viewport = view->gameObject()->GetComponent<engine::RectTransform>();
    list.scroll->horizontal = false;
    list.scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    list.content = content->transform();
    return list;
}

// Pass the same rowHeight and spacing as to BuildMetaList, or the last rows miss the content's
// end. With 80 and 10, row 2 starts at -180 and ends at -260, the full height of three rows. An
// inset of 12 narrows the row by 24, 12 on each side.
RectDef MetaListRow(int i, float rowHeight, float spacing, float inset) {
    return RectDef::Span({0, 1}, {1, 1}, {0.5f, 1}, {0, -(rowHeight + spacing) * i}, {-2 * inset, rowHeight});
}

}  // namespace game
