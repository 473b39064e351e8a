#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Pixmap.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Clamp, Repeat };
enum class TextureFormat { RGBA32, Alpha8 };

// Pixels made in code, uploaded to the GPU the first time something draws with them (never in a
// headless run). Changing the pixels marks the texture for a fresh upload.
class Texture {
public:
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32);
    explicit Texture(Pixmap pixels);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> Create(Pixmap pixels, const std::string& name = "");
    // A 1x1 white texture, the stand-in for "no texture".
    static const std::shared_ptr<Texture>& White();

    int width() const { return m_width; }
    int height() const { return m_height; }
    TextureFormat format() const { return m_format; }
    const std::string& name() const { return m_name; }
    void SetName(const std::string& n) { m_name = n; }

    FilterMode filterMode = FilterMode::Trilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

    // RGBA: 4 bytes a pixel; Alpha8: 1. Row 0 at the top.
    const std::vector<uint8_t>& data() const { return m_data; }
    std::vector<uint8_t>& MutableData() { ++m_version; return m_data; }
    void SetPixels(const Pixmap& p);
    Color GetPixel(int x, int y) const;
    // Marks the pixels as changed (a glyph atlas adds glyphs this way).
    void MarkChanged() { ++m_version; }
    // New size keeping the old pixels at the top-left; the rest cleared.
    void Resize(int width, int height);
    uint64_t version() const { return m_version; }

    // GPU side, used by the renderer only.
    unsigned EnsureUploaded();
    // One mipmap level from the one above (box filter, alpha-weighted colours); public for tests.
    static void HalveLevel(const std::vector<uint8_t>& src, int w, int h, int bpp, std::vector<uint8_t>& dst);

private:
    int m_width, m_height;
    TextureFormat m_format;
    std::string m_name;
    std::vector<uint8_t> m_data;
    uint64_t m_version = 1;
    uint64_t m_uploadedVersion = 0;
    unsigned m_glId = 0;
    int m_glContext = 0;
};

}  // namespace engine
