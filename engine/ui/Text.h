#pragma once
#include <memory>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextGenerator.h"

namespace engine {

// A UTF-8 label in its rect. Colour is the default for runs without a <color> tag.
class Text : public Graphic {
public:
    std::shared_ptr<Font> font;  // the default font when empty
    int fontSize = 24;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool supportRichText = true;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10, resizeTextMaxSize = 40;
    // A dark outline around the glyphs (0: none), in UI units; and a drop shadow offset.
    float outlineWidth = 0.0f;
    Color outlineColor{0, 0, 0, 0.6f};
    Vector2 shadowOffset{0.0f};
    Color shadowColor{0, 0, 0, 0.5f};

    const std::string& text() const { return m_text; }
    void SetText(const std::string& t);

    float preferredWidth();
    float preferredHeight();
    // The layout in the current rect (cached until text, settings or size change).
    const TextLayout& layout();
    Font& ResolvedFont() const;

    Text();
    void PopulateMesh(UIMesh& mesh, float alpha) override;

private:
    TextSettings Settings() const;
    std::string m_text;
    TextLayout m_layout;
    std::string m_layoutKey;
};

}  // namespace engine
