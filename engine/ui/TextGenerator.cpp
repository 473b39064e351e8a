/*
 * Turns a UTF-8 string into coloured glyph quads placed around the rect's pivot, with y pointing
 * up. Parse resolves the tags into one styled record per character, BreakLines groups those into
 * index ranges, and LayoutAt turns the ranges into positions and uvs. Best fit repeats that whole
 * path for each size it tries. The preferred sizes use the same path with limits lifted, so
 * measuring and drawing agree on tags and line breaks.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// One character to lay out with its style already resolved, so the later steps know nothing of
// tags.
struct RichChar {
    uint32_t cp;
    Color color;
    float size;
    bool bold;
};

// Ranges for kana, ideographs, Hangul and full-width forms, between which a line may break without
// a space.
bool IsCjk(uint32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation that may not start a line.
bool IsClosing(uint32_t c) {
    // Consulted only at CJK boundaries: one of these marks can still start a line after a space or
    // when a line without break points is cut.
    static const char32_t* s = U"，。！？、；：）》」』】〕…—·.,!?;:)]}%％°";
    for (const char32_t* p = s; *p; ++p)
        if (*p == c) return true;
    return false;
}

// Names match exactly, in lower case; on a miss `out` is left untouched.
bool NamedColor(const std::string& n, Color& out) {
    static const struct {
        const char* name;
        Color c;
    } table[] = {{"white", Colors::white}, {"black", Colors::black}, {"red", Colors::red}, {"green", Colors::green},
                 {"blue", Colors::blue},   {"yellow", Colors::yellow}, {"grey", Colors::gray}, {"gray", Colors::gray},
                 {"orange", {1, 0.65f, 0, 1}}};
    for (auto& t : table)
        if (n == t.name) {
            out = t.c;
            return true;
        }
    return false;
}

// Parses the tag starting at s[i] == '<'; returns its length (0 when it is not a known tag).
size_t ParseTag(const std::vector<uint32_t>& s, size_t i, std::string& name, std::string& value, bool& closing) {
    size_t j = i + 1;
    std::string body;
    // A second '<' ends the scan, so in "a < b <b>" the first one stays text and the real tag is
    // still found. A body over 32 characters is not a tag.
    while (j < s.size() && s[j] != '>' && s[j] != '<' && body.size() < 32) {
        if (s[j] >= 0x80) return 0;
        body += static_cast<char>(s[j]);
        ++j;
    }
    if (j >= s.size() || s[j] != '>') return 0;
    closing = !body.empty() && body[0] == '/';
    if (closing) body = body.substr(1);
    const size_t eq = body.find('=');
    name = eq == std::string::npos ? body : body.substr(0, eq);
    value = eq == std::string::npos ? "" : body.substr(eq + 1);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (name != "color" && name != "size" && name != "b" && name != "i") return 0;
    // Parse reads value[0] for a colour, so an empty value must be refused here; <color=""> is
    // also caught, its quotes being gone by now.
    if (!closing && (name == "color" || name == "size") && value.empty()) return 0;
    if (closing && !value.empty()) return 0;
    return j - i + 1;
}

// `size` is the size being laid out, which during best fit differs from st.fontSize. Colours and
// sizes have separate stacks, so overlapping tags such as <color><size></color></size> work. The
// bottom entry is the default and is never popped; a closing tag with nothing to close is kept as
// text.
std::vector<RichChar> Parse(const std::string& text, const TextSettings& st, float size) {
    const std::vector<uint32_t> cps = DecodeUtf8(text);
    std::vector<RichChar> out;
    out.reserve(cps.size());
    std::vector<Color> colors{st.color};
    std::vector<float> sizes{size};
    int bold = st.fontStyle == FontStyle::Bold ? 1 : 0;
    for (size_t i = 0; i < cps.size(); ++i) {
        if (st.richText && cps[i] == '<') {
            std::string name, value;
            bool closing = false;
            const size_t len = ParseTag(cps, i, name, value, closing);
            bool ok = len > 0;
            if (ok) {
                if (name == "color") {
                    if (closing) {
                        if (colors.size() > 1) colors.pop_back();
                        else ok = false;
                    } else {
                        Color c;
                        if (value[0] == '#') {
                            // The fallback's negative red marks a value that did not parse.
                            c = ColorFromHex(value, Color(-1));
                            ok = c.r >= 0;
                        } else {
                            ok = NamedColor(value, c);
                        }
                        if (ok) colors.push_back(c);
                    }
                } else if (name == "size") {
                    if (closing) {
                        if (sizes.size() > 1) sizes.pop_back();
                        else ok = false;
                    } else {
                        char* end = nullptr;
                        const float v = std::strtof(value.c_str(), &end);
                        ok = end && *end == 0 && v > 0 && v < 1000;
                        // Explicit sizes scale with best fit: with fontSize 24 and a trial size of
                        // 12, <size=48> becomes 48 * 12 / 24 = 24.
                        if (ok) sizes.push_back(v * (size / std::max(1.0f, static_cast<float>(st.fontSize))));
                    }
                } else if (name == "b") {
                    bold += closing ? -1 : 1;
                    // Stopping at zero keeps a stray </b> from cancelling a later <b>.
                    bold = std::max(0, bold);
                }
            }
            if (ok) {
                // The loop's own ++i supplies the last step past '>'.
                i += len - 1;
                continue;
            }
        }
        out.push_back({cps[i], colors.back(), sizes.back(), bold > 0});
    }
    return out;
}

struct Line {
    size_t begin, end;  // into the rich chars, end exclusive (trailing break excluded)
    float width = 0;
    float maxSize = 0;
};

// Font metrics are in units of baseSize: an advance of 20 at base 40 is 12 at size 24.
float Advance(Font& font, const RichChar& c) {
    const GlyphInfo& g = font.GetGlyph(c.cp, c.bold);
    return g.advance * c.size / font.baseSize();
}

// Greedy wrapping in one pass; a maxWidth of 0 breaks only at '\n'. At least one line is returned,
// so empty text still has the height of one line.
std::vector<Line> BreakLines(Font& font, const std::vector<RichChar>& chars, float maxWidth, float defaultSize) {
    std::vector<Line> lines;
    Line cur{0, 0, 0, 0};
    size_t lastBreak = std::string::npos;  // index where the line may be cut (the next line starts there)
    auto finish = [&](size_t end, size_t next) {
        cur.end = end;
        // Measured afresh, because the running width may include characters beyond the cut.
        cur.width = 0;
        cur.maxSize = 0;
        for (size_t k = cur.begin; k < cur.end; ++k) {
            cur.width += Advance(font, chars[k]);
            cur.maxSize = std::max(cur.maxSize, chars[k].size);
        }
        // Spaces at the end of a wrapped line take no room.
        size_t e = cur.end;
        while (e > cur.begin && chars[e - 1].cp == ' ') cur.width -= Advance(font, chars[--e]);
        // A blank line has no characters to give it a height, so it takes the default size.
        if (cur.maxSize <= 0) cur.maxSize = defaultSize;
        lines.push_back(cur);
        cur = Line{next, next, 0, 0};
        lastBreak = std::string::npos;
    };
    float width = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        const uint32_t c = chars[i].cp;
        if (c == '\n') {
            finish(i, i + 1);
            width = 0;
            continue;
        }
        if (c == '\r') continue;
        const float adv = Advance(font, chars[i]);
        if (i > cur.begin) {
            const uint32_t prev = chars[i - 1].cp;
            // A closing mark sets no break before itself. If "，" overflows after "你好", the cut
            // falls before "好", which moves down together with the mark.
            if (prev == ' ' || ((IsCjk(c) || IsCjk(prev)) && !IsClosing(c) && c != ' ')) lastBreak = i;
        }
        // Spaces never cause a wrap; they hang past the edge. Requiring i > cur.begin leaves at
        // least one character on each wrapped line, so a rect narrower than a glyph still makes
        // progress.
        if (maxWidth > 0 && width + adv > maxWidth + 0.01f && i > cur.begin && c != ' ') {
            // With no break point on this line, the word is cut right before the character that
            // overflows.
            const size_t cut = (lastBreak != std::string::npos && lastBreak > cur.begin) ? lastBreak : i;
            finish(cut, cut);
            // Leading spaces of the new line are dropped.
            while (cur.begin < chars.size() && chars[cur.begin].cp == ' ') cur.begin = cur.end = cur.begin + 1;
            width = 0;
            // The characters between the cut and i have moved to the new line and count towards
            // its width.
            for (size_t k = cur.begin; k < i; ++k) width += Advance(font, chars[k]);
            if (i < cur.begin) i = cur.begin - 1;
            else width += adv;
            continue;
        }
        width += adv;
    }
    finish(chars.size(), chars.size());
    return lines;
}

TextLayout LayoutAt(Font& font, const std::vector<RichChar>& chars, const TextSettings& st, float size) {
    TextLayout out;
    out.fontSizeUsed = static_cast<int>(size);
    const bool wrap = st.horizontalOverflow == HorizontalWrapMode::Wrap && st.extents.x > 0;
    std::vector<Line> lines = BreakLines(font, chars, wrap ? st.extents.x : 0.0f, size);
    const float base = static_cast<float>(font.baseSize());
    const float lineFactor = font.lineHeight() / base;
    const float ascentFactor = font.ascent() / base;

    // Heights; truncation keeps the lines that fit (always the first).
    std::vector<float> heights;
    float total = 0;
    size_t keep = lines.size();
    for (size_t l = 0; l < lines.size(); ++l) {
        const float h = lines[l].maxSize * lineFactor * st.lineSpacing;
        // In a rect 60 high with lines of 28.8, the third would reach 86.4, so two are kept. The
        // half unit absorbs rounding.
        if (st.verticalOverflow == VerticalWrapMode::Truncate && st.extents.y > 0 && l > 0 && total + h > st.extents.y + 0.5f) {
            keep = l;
            out.truncated = true;
            break;
        }
        heights.push_back(h);
        total += h;
    }
    lines.resize(keep);

    const Vector2 ext = st.extents;
    // The pivot is the origin: a 200 x 50 rect with pivot (0.5, 0.5) starts at (-100, -25).
    const Vector2 rectMin = -st.pivot * ext;
    // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, giving column 2
    // and row 1.
    const int col = static_cast<int>(st.alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(st.alignment) / 3;  // 0 upper, 1 middle, 2 lower
    float top;
    if (row == 0) top = rectMin.y + ext.y;
    else if (row == 1) top = rectMin.y + ext.y * 0.5f + total * 0.5f;
    else top = rectMin.y + total;

    const float aw = static_cast<float>(font.atlas()->width()), ah = static_cast<float>(font.atlas()->height());
    float maxW = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& ln = lines[l];
        maxW = std::max(maxW, ln.width);
        out.lineWidths.push_back(ln.width);
        float x;
        if (col == 0) x = rectMin.x;
        else if (col == 1) x = rectMin.x + (ext.x - ln.width) * 0.5f;
        else x = rectMin.x + ext.x - ln.width;
        // Centre the ascent inside the line's box.
        const float lineH = heights[l];
        const float glyphBox = ln.maxSize * lineFactor;
        // Extra line spacing is split above and below: at size 24, line factor 1.2 and spacing
        // 1.5, the line is 43.2 high, its glyph box 28.8, and the text starts 7.2 down.
        const float baseline = top - (lineH - glyphBox) * 0.5f - ln.maxSize * ascentFactor;
        for (size_t k = ln.begin; k < ln.end; ++k) {
            const RichChar& c = chars[k];
            const GlyphInfo& g = font.GetGlyph(c.cp, c.bold);
            const float s = c.size / base;
            // Glyphs without a bitmap area, such as a space, move the pen but add no quad.
            if (g.width > 0 && g.height > 0) {
                PlacedGlyph pg;
                pg.codepoint = c.cp;
                // The quad's y is its lower edge: bearingY 18 with height 24 puts it 6 units below
                // the baseline.
                pg.quad = Rect{x + g.bearingX * s, baseline + (g.bearingY - g.height) * s, g.width * s, g.height * s};
                // atlasY counts down from the top while v points up, hence the flip: in a 512
                // atlas, a glyph 64 high at atlasY 0 gets v from 0.875 to 1.
                pg.uv = Vector4(g.atlasX / aw, 1.0f - (g.atlasY + g.height) / ah, (g.atlasX + g.width) / aw, 1.0f - g.atlasY / ah);
                pg.color = c.color;
                pg.placeholder = g.placeholder;
                out.glyphs.push_back(pg);
            }
            x += g.advance * s;
        }
        top -= lineH;
    }
    out.size = Vector2(maxW, total);
    return out;
}

// Checks each line's width as well as the height, since unwrapped text or a single wide glyph can
// stick out sideways.
bool Fits(const TextLayout& l, const TextSettings& st) {
    if (l.truncated) return false;
    if (st.extents.y > 0 && l.size.y > st.extents.y + 0.5f) return false;
    if (st.extents.x > 0)
        for (float w : l.lineWidths)
            if (w > st.extents.x + 0.5f) return false;
    return true;
}

}  // namespace

TextLayout TextGenerator::Layout(Font& font, const std::string& text, const TextSettings& st) {
    if (!st.bestFit) return LayoutAt(font, Parse(text, st, static_cast<float>(st.fontSize)), st, static_cast<float>(st.fontSize));
    int lo = std::max(1, st.minSize), hi = std::max(lo, st.maxSize);
    TextSettings probe = st;
    // Trials must not drop lines, or the height Fits compares would be that of the cut text.
    probe.verticalOverflow = VerticalWrapMode::Overflow;
    // Largest size that fits, by bisection.
    while (lo < hi) {
        // Rounded up so the range always shrinks: with lo 10 and hi 11, rounding down would try 10
        // forever.
        const int mid = (lo + hi + 1) / 2;
        TextLayout l = LayoutAt(font, Parse(text, st, static_cast<float>(mid)), probe, static_cast<float>(mid));
        if (Fits(l, st)) lo = mid;
        else hi = mid - 1;
    }
    // Laid out with the caller's own overflow mode, so text too tall even at the smallest size is
    // still truncated if asked.
    return LayoutAt(font, Parse(text, st, static_cast<float>(lo)), st, static_cast<float>(lo));
}

// Uses the same parser as layout, so broken tags remain as typed. The size passed has no effect on
// the characters returned.
std::string TextGenerator::StripRichText(const std::string& text) {
    TextSettings st;
    std::string out;
    for (const RichChar& c : Parse(text, st, 24)) out += EncodeUtf8(c.cp);
    return out;
}

float TextGenerator::PreferredWidth(Font& font, const std::string& text, const TextSettings& st) {
    TextSettings s = st;
    // Zero extents disable both wrapping and truncation, leaving the widest line between explicit
    // breaks. Best fit must be off too, as everything would fit and maxSize would win.
    s.extents = Vector2(0.0f);
    s.bestFit = false;
    return Layout(font, text, s).size.x;
}

float TextGenerator::PreferredHeight(Font& font, const std::string& text, const TextSettings& st) {
    TextSettings s = st;
    // The width is kept, so the height includes wrapped lines.
    s.extents.y = 0;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.bestFit = false;
    return Layout(font, text, s).size.y;
}

}  // namespace engine
