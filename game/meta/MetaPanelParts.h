#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "game/ui/UIDefs.h"

namespace engine {
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

// The pieces the meta-game's panels share, so the wheel, the achievements, the ranking, the
// activity and the reward window read as one family with the home screen: a dimmed backdrop, the
// baked panel frame, a gold title, a round close button and the baked button frame.
struct MetaWindow {
    engine::Transform* root = nullptr;    // the full-screen backdrop, which takes the pointer
    engine::Transform* window = nullptr;  // the framed window in its middle
    engine::Text* title = nullptr;
};

// A modal window of `size` under `parent`, titled, with a close button when `onClose` is given.
MetaWindow BuildMetaWindow(engine::Transform* parent, const std::string& name, engine::Vector2 size, const std::string& title,
                           std::function<void()> onClose);

// A button on the baked button frame (gold when `gold`, for the one action that pays out).
engine::Button* BuildMetaButton(engine::Transform* parent, const std::string& name, const RectDef& rect, const std::string& text,
                                std::function<void()> onClick, bool gold = false);

// The baked frame image sliced at its SVG size.
engine::Image* BuildFrame(engine::Transform* parent, const std::string& name, const RectDef& rect, const std::string& art,
                          engine::Color tint = engine::Colors::white);

// The picture of an item (its `icon` among the baked icons), or nothing when there is none.
std::shared_ptr<engine::Sprite> ItemIcon(int itemId);
std::string ItemName(int itemId);
// An item picture: the baked icon, or a gold disc with the item's first character.
engine::Transform* BuildItemIcon(engine::Transform* parent, const std::string& name, const RectDef& rect, int itemId);

// A localized text, or `fallback` while the localization table is not loaded.
std::string MetaText(int id, const std::string& fallback);

// Destroys the window's root (the panels' close).
void CloseMetaWindow(engine::Transform* root);

}  // namespace game

namespace engine {
class ScrollRect;
}

namespace game {

// A vertical list clipped to `rect` of the window: `rows` rows of `rowHeight` with `spacing`
// between them, on a content rect that scrolls. Returns the content; rows sit from its top.
struct MetaList {
    engine::ScrollRect* scroll = nullptr;
    engine::Transform* content = nullptr;
};
MetaList BuildMetaList(engine::Transform* window, const RectDef& rect, int rows, float rowHeight, float spacing);
// The rect of row i of such a list.
RectDef MetaListRow(int i, float rowHeight, float spacing, float inset = 0);

}  // namespace game
