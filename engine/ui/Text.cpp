/*
 * Draws a label by turning its fields into TextSettings, letting TextGenerator place the glyphs
 * and adding one quad per visible glyph to the mesh. The layout is cached under a string key and
 * rebuilt inside layout() when that key differs, so setters need not mark anything dirty. The
 * preferred sizes bypass this cache and are measured on each call.
 */
#include "engine/ui/Text.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIQuad.h"

namespace engine {

Text::Text() { raycastTarget = false; }

void Text::SetText(const std::string& t) { m_text = t; }

Font& Text::ResolvedFont() const { return font ? *font : *Font::Default(); }

TextSettings Text::Settings() const {
    TextSettings s;
    s.fontSize = fontSize;
    s.fontStyle = fontStyle;
    s.color = color;
    s.alignment = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.lineSpacing = lineSpacing;
    s.richText = supportRichText;
    s.bestFit = resizeTextForBestFit;
    s.minSize = resizeTextMinSize;
    s.maxSize = resizeTextMaxSize;
    if (RectTransform* rt = rectTransform()) {
        s.extents = rt->rect().size();
        s.pivot = rt->pivot();
    }
    return s;
}

// The returned reference is to the member cache, so a later call may overwrite what it points to.
const TextLayout& Text::layout() {
    const TextSettings s = Settings();
    Font& f = ResolvedFont();
    char buf[256];
    std::snprintf(buf, sizeof buf, "%d|%d|%d|%d|%d|%.3f|%d|%d|%d|%d|%.2f|%.2f|%.3f|%.3f|%.3f|%.3f|%.3f|%.3f|%d", s.fontSize,
                  static_cast<int>(s.fontStyle), static_cast<int>(s.alignment), static_cast<int>(s.horizontalOverflow),
                  static_cast<int>(s.verticalOverflow), s.lineSpacing, s.richText, s.bestFit, s.minSize, s.maxSize, s.extents.x,
                  s.extents.y, s.pivot.x, s.pivot.y, s.color.r, s.color.g, s.color.b, s.color.a, f.atlas()->height());
    // The atlas height is in the key because glyph uvs are divided by it: cached uvs would be
    // wrong after it changed. The text is appended outside the fixed buffer, so its length is not
    // limited.
    std::string key = std::string(buf) + "|" + m_text;
    if (key != m_layoutKey) {
        m_layout = TextGenerator::Layout(f, m_text, s);
        m_layoutKey = std::move(key);
    }
    return m_layout;
}

float Text::preferredWidth() { return TextGenerator::PreferredWidth(ResolvedFont(), m_text, Settings()); }
float Text::preferredHeight() { return TextGenerator::PreferredHeight(ResolvedFont(), m_text, Settings()); }

void Text::PopulateMesh(UIMesh& mesh, float groupAlpha) {
    if (m_text.empty()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const TextLayout& l = layout();
    if (l.glyphs.empty()) return;
    Font& f = ResolvedFont();
    const Texture* atlas = f.atlas().get();
    const Matrix4 m = transform()->localToWorldMatrix();
    const Vector2 centre = rt->rect().center();
    auto emit = [&](Vector2 offset, const Color* override) {
        for (const PlacedGlyph& g : l.glyphs) {
            Color c = override ? *override : g.color;
            // Shadow and outline also fade with the glyph: outline alpha 0.6 on a glyph at 0.5
            // gives 0.3 before the group's alpha.
            c.a *= groupAlpha * (override ? g.color.a : 1.0f);
            if (c.a <= 0) continue;
            Rect q = g.quad;
            q.x += offset.x;
            q.y += offset.y;
            AddUIQuad(mesh, atlas, m, q, g.uv, c, c, Vector4(4, 0, 0, 0), Vector4(0.0f), centre);
        }
    };
    // Quads are appended back to front: shadow, outline, then the glyphs themselves.
    if (shadowOffset != Vector2(0.0f)) emit(shadowOffset, &shadowColor);
    if (outlineWidth > 0) {
        const float w = outlineWidth;
        // 0.7 is about 1/√2, so the diagonal copies lie roughly as far out as the straight ones.
        const Vector2 offs[8] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {w * 0.7f, w * 0.7f}, {-w * 0.7f, w * 0.7f}, {w * 0.7f, -w * 0.7f}, {-w * 0.7f, -w * 0.7f}};
        for (auto o : offs) emit(o, &outlineColor);
    }
    emit(Vector2(0.0f), nullptr);
}

}  // namespace engine
