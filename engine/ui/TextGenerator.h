#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Font.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold };

struct TextSettings {
    int fontSize = 24;
    FontStyle fontStyle = FontStyle::Normal;
    Color color = Colors::white;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool richText = true;
    bool bestFit = false;
    int minSize = 10, maxSize = 40;
    Vector2 extents{0.0f};  // the rect's size; 0 on an axis means unlimited
    Vector2 pivot{0.5f, 0.5f};
};

// One glyph placed in the rect's local space (relative to the pivot), with its colour.
struct PlacedGlyph {
    uint32_t codepoint;
    Rect quad;        // local units
    Vector4 uv;       // u0, v0, u1, v1 (v up)
    Color color;
    bool placeholder;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<float> lineWidths;
    Vector2 size{0.0f};       // of the laid out block
    int fontSizeUsed = 0;     // after best fit
    bool truncated = false;
};

// Lays out text headless: wrapping (CJK anywhere, other scripts at spaces), alignment, the rich-text
// tags <color=#rrggbb>, <color=#rrggbbaa>, <size=n>, <b>, <i> (ignored) and \n; best fit shrinks the
// size until the text fits. Unknown or broken tags are shown as typed.
class TextGenerator {
public:
    static TextLayout Layout(Font& font, const std::string& text, const TextSettings& settings);
    // Text without its rich-text tags.
    static std::string StripRichText(const std::string& text);
    static float PreferredWidth(Font& font, const std::string& text, const TextSettings& settings);
    static float PreferredHeight(Font& font, const std::string& text, const TextSettings& settings);
};

}  // namespace engine
