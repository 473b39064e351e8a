#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

// A glyph as laid out at the font's base size, in pixels: the bitmap's place in the atlas and its
// metrics (bearing from the pen position, y up; advance).
struct GlyphInfo {
    uint32_t codepoint = 0;
    bool bold = false;
    bool placeholder = false;  // the face has no glyph: the atlas holds a hollow box instead
    int atlasX = 0, atlasY = 0, width = 0, height = 0;
    float bearingX = 0, bearingY = 0, advance = 0;
};

// A FreeType face with a glyph atlas built from the characters the game uses. Metrics work
// without any GPU, so text can be measured headless; the atlas is a texture uploaded when first
// drawn. Characters met later are added on demand (with a log line, since it means the start-up
// list missed them).
class Font {
public:
    // Noto Sans CJK SC (face 2 of the system's .ttc) at the shared base size; falls back to any
    // face FreeType can open, then to placeholder boxes only. Loaded once.
    static const std::shared_ptr<Font>& Default();
    // Builds the default font's atlas from the text assets under `resourcesDir` (default:
    // assets/Resources) and the literal list; returns the seconds it took. Safe to call again.
    static double Prewarm(const std::string& resourcesDir = "");
    // Every character of the text files (.xml .txt .json .csv and files without extension) under a
    // folder, decoded as UTF-8, plus printable ASCII.
    static std::u32string CollectCharacters(const std::string& resourcesDir);
    // Characters the code shows that no text asset contains; extend before Prewarm when possible.
    static void AddCodeLiterals(std::string_view utf8);
    static const std::string& CodeLiterals();

    static std::shared_ptr<Font> Load(const std::string& file, int faceIndex, int basePixelSize);
    ~Font();

    int baseSize() const { return m_baseSize; }
    // Line metrics at the base size, in pixels.
    float ascent() const { return m_ascent; }
    float descent() const { return m_descent; }  // negative
    float lineHeight() const { return m_lineHeight; }
    bool hasFace() const { return m_face != nullptr; }

    // Makes sure every character of `utf8` is in the atlas; returns how many were added.
    int RequestCharacters(std::string_view utf8, bool bold = false);
    // The glyph (adding it when missing).
    const GlyphInfo& GetGlyph(uint32_t codepoint, bool bold = false);
    bool HasGlyphInFace(uint32_t codepoint) const;
    float Kerning(uint32_t left, uint32_t right) const;

    const std::shared_ptr<Texture>& atlas() const { return m_atlas; }
    size_t glyphCount() const { return m_glyphs.size(); }
    bool Contains(uint32_t codepoint, bool bold = false) const;
    // A glyph rasterised into a pixmap at `pixelSize` (the art code draws ball numbers with it).
    Pixmap RenderText(std::string_view utf8, int pixelSize, Color color, bool bold = false) const;

    // Logs each on-demand addition once the start-up atlas was built (before that, on demand is
    // the only way glyphs arrive: headless tools and tests never prewarm).
    bool logOnDemand = true;

private:
    Font() = default;
    GlyphInfo& Add(uint32_t codepoint, bool bold);
    bool Allocate(int w, int h, int& x, int& y);
    void GrowAtlas();

    void* m_library = nullptr;
    void* m_face = nullptr;
    int m_baseSize = 48;
    float m_ascent = 0, m_descent = 0, m_lineHeight = 0;
    std::shared_ptr<Texture> m_atlas;
    std::unordered_map<uint64_t, GlyphInfo> m_glyphs;
    std::unordered_map<uint32_t, bool> m_loggedMissing;
    int m_penX = 1, m_penY = 1, m_rowHeight = 0;
    bool m_prewarmed = false;
    mutable std::mutex m_mutex;
};

// Decodes UTF-8; invalid bytes become U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view s);
std::string EncodeUtf8(uint32_t codepoint);

}  // namespace engine
