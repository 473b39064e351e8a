/*
 * Rasterises characters with FreeType into one shared glyph atlas and keeps their metrics for text
 * layout. Load opens a face and creates the atlas. Prewarm gathers the characters of the text
 * files and literals and passes them to Add, while GetGlyph and RequestCharacters add what is
 * absent later. Add renders a glyph, asks Allocate for a place, grows the atlas when there is none
 * and records the result in the glyph map. RenderText draws into its own pixmap instead, but
 * borrows the same face, so it shares the mutex with the methods that add glyphs.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>

#include "engine/core/LoggerHelper.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"

namespace engine {

namespace {

constexpr int kPad = 3;  // keeps mip levels of neighbouring glyphs apart
constexpr const char* kCjkFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr int kCjkFace = 2;  // Simplified Chinese

// The lowest bit holds the weight, so both weights of a character have their own entry: 'A' (65)
// gives 130 regular and 131 bold.
uint64_t Key(uint32_t cp, bool bold) { return (static_cast<uint64_t>(cp) << 1) | (bold ? 1u : 0u); }

// A function-local static is built on the first call, so other files may append to it even during
// their own static initialisation.
std::string& Literals() {
    // Texts the code itself shows (the rest come from the tables).
    static std::string s =
        "台球 开始 继续 暂停 返回 重试 下一关 确定 取消 设置 音乐 音效 胜利 失败 犯规 自由球 白球落袋 "
        "玩家 电脑 对手 筹码 体力 关卡 章节 任务 分数 时间 得分 连击 快速 标准 经典 八球 全色 花色 黑八 "
        "请击打 目标球 轮到你了 对手回合 进球 未进球 加时 奖励 商店 球杆 抽奖 成就 排行榜 礼物 "
        "提示 警告 错误 载入中 请稍候 恭喜 星 第关章 一二三四五六七八九十百千万 "
        "°％%：:，,。.！!？?（）()《》“”‘’、—…·+-×/=<>[]{}";
    return s;
}

}  // namespace

std::vector<uint32_t> DecodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length: 0xE5 >> 4 is 14, so three bytes. A
        // stray continuation byte (0x80 to 0xBF) matches nothing and gets 0.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // Also catches a sequence cut off by the end of the text, before the loop below would read
        // past it.
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E5 8F B0 goes 0x5, 0x14F, 0x53F0.
            cp = (cp << 6) | (d & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips the lead byte only, so a valid character that starts inside the broken
            // sequence is still decoded.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// The reverse of DecodeUtf8: the lead byte carries the length and top bits, then six bits follow
// per byte. 0x53F0 becomes E5 8F B0.
std::string EncodeUtf8(uint32_t cp) {
    std::string s;
    if (cp < 0x80) s += static_cast<char>(cp);
    else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

// The list is read when CollectCharacters runs; text appended after Prewarm reaches the atlas on
// demand or through another Prewarm.
void Font::AddCodeLiterals(std::string_view utf8) { Literals().append(utf8); }
const std::string& Font::CodeLiterals() { return Literals(); }

// Never returns null: when FreeType or the file fails, m_face stays null and the font works with
// estimated metrics and placeholder boxes.
std::shared_ptr<Font> Font::Load(const std::string& file, int faceIndex, int basePixelSize) {
    std::shared_ptr<Font> f(new Font());
    f->m_baseSize = basePixelSize;
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        LoggerHelper::Error("FreeType could not start; text shows as boxes", false);
    } else {
        f->m_library = lib;
        FT_Face face = nullptr;
        if (FT_New_Face(lib, file.c_str(), faceIndex, &face) != 0) {
            LoggerHelper::Error("font " + file + " (face " + std::to_string(faceIndex) + ") could not be opened", false);
        } else {
            FT_Set_Pixel_Sizes(face, 0, basePixelSize);
            f->m_face = face;
            // FreeType gives these in 1/64 pixel, hence the division.
            f->m_ascent = face->size->metrics.ascender / 64.0f;
            f->m_descent = face->size->metrics.descender / 64.0f;
            f->m_lineHeight = face->size->metrics.height / 64.0f;
        }
    }
    if (!f->m_face) {
        // Estimates in proportion to the size; at 48 they are 42.24, -5.76 and 57.6. The descent
        // stays negative, as with a real face.
        f->m_ascent = basePixelSize * 0.88f;
        f->m_descent = -basePixelSize * 0.12f;
        f->m_lineHeight = basePixelSize * 1.2f;
    }
    // Created even without a face, because the placeholder boxes are stored in it too.
    f->m_atlas = std::make_shared<Texture>(2048, 1024, TextureFormat::Alpha8);
    f->m_atlas->SetName("GlyphAtlas");
    f->m_atlas->filterMode = FilterMode::Trilinear;
    return f;
}

Font::~Font() {
    // The face goes first: closing the library also frees its faces, and m_face would then dangle.
    if (m_face) FT_Done_Face(static_cast<FT_Face>(m_face));
    if (m_library) FT_Done_FreeType(static_cast<FT_Library>(m_library));
}

const std::shared_ptr<Font>& Font::Default() {
    static std::shared_ptr<Font> f = [] {
        std::string file = kCjkFont;
        int face = kCjkFace;
        if (!std::filesystem::exists(file)) {
            LoggerHelper::Error(std::string(kCjkFont) + " is missing (install fonts-noto-cjk); trying DejaVu", false);
            file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
            // The face index belongs to the collection file, so it has to be reset along with the
            // path.
            face = 0;
        }
        return Load(file, face, 48);
    }();
    return f;
}

bool Font::HasGlyphInFace(uint32_t cp) const {
    // FreeType returns index 0 for a character the face does not map.
    return m_face && FT_Get_Char_Index(static_cast<FT_Face>(m_face), cp) != 0;
}

bool Font::Contains(uint32_t cp, bool bold) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_glyphs.count(Key(cp, bold)) != 0;
}

float Font::Kerning(uint32_t left, uint32_t right) const {
    FT_Face face = static_cast<FT_Face>(m_face);
    if (!face || !FT_HAS_KERNING(face)) return 0.0f;
    FT_Vector k;
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT, &k) != 0)
        return 0.0f;
    return k.x / 64.0f;
}

// Packs glyphs in rows from left to right and top to bottom. On false the pen may already stand at
// the start of a new row; the caller grows the atlas and calls again, and the search goes on from
// there.
bool Font::Allocate(int w, int h, int& x, int& y) {
    const int W = m_atlas->width();
    // In a 2048 wide atlas a 40 pixel glyph at pen 2010 would need 2053 with its padding, so it
    // starts a new row below the tallest glyph of this one.
    if (m_penX + w + kPad > W) {
        m_penX = kPad;
        m_penY += m_rowHeight + kPad;
        m_rowHeight = 0;
    }
    if (m_penY + h + kPad > m_atlas->height()) return false;
    x = m_penX;
    y = m_penY;
    m_penX += w + kPad;
    m_rowHeight = std::max(m_rowHeight, h);
    return true;
}

// Only the height doubles. The width must stay, since the pen position and the row wrapping in
// Allocate depend on it.
void Font::GrowAtlas() {
    // The atlas keeps its texture object (every Text points at it); glyph pixels stay where they were.
    m_atlas->Resize(m_atlas->width(), m_atlas->height() * 2);
}

// The caller must hold m_mutex. An entry is stored even when loading or rendering fails, so the
// character is not tried again on each lookup.
GlyphInfo& Font::Add(uint32_t cp, bool bold) {
    GlyphInfo g;
    g.codepoint = cp;
    g.bold = bold;
    FT_Face face = static_cast<FT_Face>(m_face);
    const unsigned index = face ? FT_Get_Char_Index(face, cp) : 0;
    // Blanks get an advance but no pixels, and do not turn into a box when the face lacks them.
    const bool whitespace = cp == ' ' || cp == '\t' || cp == 0x3000 || cp == 0xA0;
    std::vector<uint8_t> bitmap;
    int bw = 0, bh = 0;
    if (face && (index != 0 || whitespace)) {
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0) {
            FT_GlyphSlot slot = face->glyph;
            if (bold && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
                // The strength is in 1/64 pixel: at base size 48 it is 128, or 2 pixels.
                // Emboldening leaves the metrics alone, so the advance is widened by the same
                // amount.
                FT_Outline_Embolden(&slot->outline, m_baseSize * 64 / 24);
                slot->metrics.horiAdvance += m_baseSize * 64 / 24;
            }
            g.advance = slot->metrics.horiAdvance / 64.0f;
            if (!whitespace && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
                bw = static_cast<int>(slot->bitmap.width);
                bh = static_cast<int>(slot->bitmap.rows);
                g.bearingX = static_cast<float>(slot->bitmap_left);
                g.bearingY = static_cast<float>(slot->bitmap_top);
                // The slot is overwritten by the next load, so the pixels are copied out, row by
                // row because the pitch may be larger than the width.
                bitmap.resize(static_cast<size_t>(bw) * bh);
                for (int y = 0; y < bh; ++y)
                    std::copy(slot->bitmap.buffer + y * slot->bitmap.pitch, slot->bitmap.buffer + y * slot->bitmap.pitch + bw,
                              bitmap.begin() + y * bw);
            }
        }
    } else {
        // No glyph in the face: a hollow box, visibly wrong rather than silently blank.
        g.placeholder = true;
        // At base size 48 the box is 28 by 36 with a 3 pixel border; a bearingY equal to its
        // height stands it on the baseline.
        bw = static_cast<int>(m_baseSize * 0.6f);
        bh = static_cast<int>(m_baseSize * 0.75f);
        const int t = std::max(2, m_baseSize / 16);
        bitmap.assign(static_cast<size_t>(bw) * bh, 0);
        for (int y = 0; y < bh; ++y)
            for (int x = 0; x < bw; ++x)
                if (x < t || y < t || x >= bw - t || y >= bh - t) bitmap[y * bw + x] = 255;
        g.bearingX = m_baseSize * 0.08f;
        g.bearingY = static_cast<float>(bh);
        g.advance = bw + m_baseSize * 0.16f;
        // Keyed by character alone, so regular and bold share one warning.
        if (!m_loggedMissing[cp]) {
            m_loggedMissing[cp] = true;
            char buf[16];
            std::snprintf(buf, sizeof buf, "U+%04X", cp);
            LoggerHelper::Warning(std::string("the font has no glyph for ") + buf + " (" + EncodeUtf8(cp) + "), shown as a box", false);
        }
    }
    if (bw > 0 && bh > 0) {
        int x = 0, y = 0;
        while (!Allocate(bw, bh, x, y)) {
            if (m_atlas->height() >= 8192) {
                LoggerHelper::Error("glyph atlas is full", false);
                // The entry keeps its advance but has no bitmap, so the text around it keeps its
                // spacing.
                bw = bh = 0;
                break;
            }
            GrowAtlas();
        }
        if (bw > 0) {
            // Fetched after the loop, because growing the atlas resizes the pixel data.
            auto& data = m_atlas->MutableData();
            const int W = m_atlas->width();
            for (int row = 0; row < bh; ++row)
                std::copy(bitmap.begin() + row * bw, bitmap.begin() + (row + 1) * bw, data.begin() + static_cast<long>(y + row) * W + x);
            g.atlasX = x;
            g.atlasY = y;
            g.width = bw;
            g.height = bh;
        }
    }
    // References to unordered_map elements survive a rehash, so glyphs handed out earlier stay
    // valid as more are added.
    return m_glyphs[Key(cp, bold)] = g;
}

const GlyphInfo& Font::GetGlyph(uint32_t cp, bool bold) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_glyphs.find(Key(cp, bold));
    if (it != m_glyphs.end()) return it->second;
    if (logOnDemand && m_prewarmed && cp >= 0x80)
        LoggerHelper::Info("glyph " + EncodeUtf8(cp) + " added to the atlas on demand (not in the start-up list)", false);
    return Add(cp, bold);
}

int Font::RequestCharacters(std::string_view utf8, bool bold) {
    int added = 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (uint32_t cp : DecodeUtf8(utf8)) {
        // Control characters such as line breaks get no glyph. A repeated character is found in
        // the map the second time, so it counts once.
        if (cp < 0x20 || m_glyphs.count(Key(cp, bold))) continue;
        Add(cp, bold);
        ++added;
    }
    return added;
}

std::u32string Font::CollectCharacters(const std::string& dir) {
    // The set drops duplicates and sorts, so Prewarm fills the atlas in ascending code point
    // order.
    std::set<uint32_t> chars;
    for (uint32_t c = 0x20; c < 0x7F; ++c) chars.insert(c);
    std::error_code ec;
    if (!dir.empty() && std::filesystem::is_directory(dir, ec)) {
        // The error_code overloads do not throw; a failed step ends the walk and keeps what was
        // found so far.
        for (auto it = std::filesystem::recursive_directory_iterator(dir, ec); !ec && it != std::filesystem::recursive_directory_iterator();
             it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            const std::string ext = it->path().extension().string();
            // The comparison is case-sensitive: "a.TXT" is skipped.
            if (!(ext.empty() || ext == ".xml" || ext == ".txt" || ext == ".json" || ext == ".csv" || ext == ".bytes")) continue;
            auto text = ReadTextFile(it->path().string());
            if (!text) continue;
            // ASCII is already in the set; the decoder's replacement character and the byte order
            // mark are left out.
            for (uint32_t cp : DecodeUtf8(*text))
                if (cp >= 0x80 && cp != 0xFFFD && cp != 0xFEFF) chars.insert(cp);
        }
    }
    for (uint32_t cp : DecodeUtf8(Literals()))
        if (cp >= 0x20) chars.insert(cp);
    return std::u32string(chars.begin(), chars.end());
}

// Adds the regular weight only; bold glyphs arrive through GetGlyph or RequestCharacters.
double Font::Prewarm(const std::string& resourcesDir) {
    const auto t0 = std::chrono::steady_clock::now();
    Font& f = *Default();
    const std::u32string chars = CollectCharacters(resourcesDir.empty() ? Paths::ResourcesPath() : resourcesDir);
    {
        std::lock_guard<std::mutex> lock(f.m_mutex);
        for (char32_t c : chars)
            if (!f.m_glyphs.count(Key(c, false))) f.Add(c, false);
        // Set after the loop, and from then on GetGlyph logs its additions.
        f.m_prewarmed = true;
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    LoggerHelper::Info("glyph atlas: " + std::to_string(f.glyphCount()) + " glyphs in " + std::to_string(static_cast<int>(s * 1000)) +
                           " ms",
                       false);
    return s;
}

// Changes the size of the shared face while it works, hence the lock although the method is const.
// Nothing goes into the atlas, and a missing character shows the face's own glyph 0, not the
// hollow box.
Pixmap Font::RenderText(std::string_view utf8, int pixelSize, Color color, bool bold) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    FT_Face face = static_cast<FT_Face>(m_face);
    if (!face || pixelSize <= 0) return {};
    FT_Set_Pixel_Sizes(face, 0, pixelSize);
    struct G {
        std::vector<uint8_t> px;
        int w, h, left, top;
        float pen;
    };
    std::vector<G> glyphs;
    float pen = 0;
    int top = 0, bottom = 0;
    for (uint32_t cp : DecodeUtf8(utf8)) {
        if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) continue;
        FT_GlyphSlot slot = face->glyph;
        if (bold && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            // Heavier than the atlas bold: 2 pixels already at size 28.
            FT_Outline_Embolden(&slot->outline, pixelSize * 64 / 14);
            slot->metrics.horiAdvance += pixelSize * 64 / 14;
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) continue;
        G g{{}, static_cast<int>(slot->bitmap.width), static_cast<int>(slot->bitmap.rows), slot->bitmap_left, slot->bitmap_top, pen};
        g.px.resize(static_cast<size_t>(g.w) * g.h);
        for (int y = 0; y < g.h; ++y)
            std::copy(slot->bitmap.buffer + y * slot->bitmap.pitch, slot->bitmap.buffer + y * slot->bitmap.pitch + g.w, g.px.begin() + y * g.w);
        // Both extents start at 0, the baseline: a glyph with top 20 and height 25 gives bottom -5
        // and a height of 25.
        top = std::max(top, g.top);
        bottom = std::min(bottom, g.top - g.h);
        pen += slot->metrics.horiAdvance / 64.0f;
        glyphs.push_back(std::move(g));
    }
    // Add loads glyphs at whatever size is set, so the base size must be back before the lock is
    // released. An early return added above has to restore it too.
    FT_Set_Pixel_Sizes(face, 0, m_baseSize);
    if (glyphs.empty()) return {};
    // Tight box around the ink.
    int minX = 1 << 30, maxX = -(1 << 30);
    for (auto& g : glyphs) {
        minX = std::min(minX, static_cast<int>(g.pen) + g.left);
        maxX = std::max(maxX, static_cast<int>(g.pen) + g.left + g.w);
    }
    // A text of spaces has no ink, so each side is kept at 1 pixel or more.
    Pixmap out(std::max(1, maxX - minX), std::max(1, top - bottom), Colors::clear);
    for (auto& g : glyphs) {
        // Moves the leftmost ink to column 0 and the highest top to row 0.
        const int ox = static_cast<int>(g.pen) + g.left - minX, oy = top - g.top;
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x) {
                const float a = g.px[y * g.w + x] / 255.0f;
                if (a > 0) out.Blend(ox + x, oy + y, color, a);
            }
    }
    return out;
}

}  // namespace engine
