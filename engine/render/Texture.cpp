#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/render/GLContext.h"

namespace engine {

Texture::Texture(int width, int height, TextureFormat format)
    : m_width(width), m_height(height), m_format(format),
      m_data(static_cast<size_t>(width) * height * (format == TextureFormat::RGBA32 ? 4 : 1), 0) {}

Texture::Texture(Pixmap pixels)
    : m_width(pixels.width), m_height(pixels.height), m_format(TextureFormat::RGBA32), m_data(std::move(pixels.rgba)) {}

Texture::~Texture() {
    if (m_glId && m_glContext == GLContext::current()) glDeleteTextures(1, &m_glId);
}

std::shared_ptr<Texture> Texture::Create(Pixmap pixels, const std::string& name) {
    auto t = std::make_shared<Texture>(std::move(pixels));
    t->m_name = name;
    return t;
}

const std::shared_ptr<Texture>& Texture::White() {
    static std::shared_ptr<Texture> white = [] {
        // Sampled like every other picture (one pixel has nothing to filter): a software driver
        // then compiles no shader variant of its own for untextured draws.
        return Create(Pixmap(1, 1, Colors::white), "white");
    }();
    return white;
}

void Texture::SetPixels(const Pixmap& p) {
    m_width = p.width;
    m_height = p.height;
    m_format = TextureFormat::RGBA32;
    m_data = p.rgba;
    ++m_version;
}

void Texture::Resize(int w, int h) {
    const int bpp = m_format == TextureFormat::RGBA32 ? 4 : 1;
    std::vector<uint8_t> d(static_cast<size_t>(w) * h * bpp, 0);
    const int cw = std::min(w, m_width), ch = std::min(h, m_height);
    for (int y = 0; y < ch; ++y)
        std::copy(m_data.begin() + static_cast<long>(y) * m_width * bpp, m_data.begin() + (static_cast<long>(y) * m_width + cw) * bpp,
                  d.begin() + static_cast<long>(y) * w * bpp);
    m_width = w;
    m_height = h;
    m_data = std::move(d);
    ++m_version;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Colors::clear;
    if (m_format == TextureFormat::Alpha8) {
        float a = m_data[static_cast<size_t>(y) * m_width + x] / 255.0f;
        return Color(1, 1, 1, a);
    }
    const uint8_t* p = &m_data[(static_cast<size_t>(y) * m_width + x) * 4];
    return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

void Texture::HalveLevel(const std::vector<uint8_t>& src, int w, int h, int bpp, std::vector<uint8_t>& dst) {
    const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    dst.assign(static_cast<size_t>(nw) * nh * bpp, 0);
    for (int y = 0; y < nh; ++y)
        for (int x = 0; x < nw; ++x) {
            const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
            const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
            const uint8_t* p[4] = {&src[(static_cast<size_t>(y0) * w + x0) * bpp], &src[(static_cast<size_t>(y0) * w + x1) * bpp],
                                   &src[(static_cast<size_t>(y1) * w + x0) * bpp], &src[(static_cast<size_t>(y1) * w + x1) * bpp]};
            uint8_t* out = &dst[(static_cast<size_t>(y) * nw + x) * bpp];
            if (bpp == 1) {
                out[0] = static_cast<uint8_t>((p[0][0] + p[1][0] + p[2][0] + p[3][0] + 2) / 4);
                continue;
            }
            // Colours weighted by their alpha, so clear pixels do not darken an edge.
            const int a = p[0][3] + p[1][3] + p[2][3] + p[3][3];
            for (int c = 0; c < 3; ++c) {
                const int sum = p[0][c] * p[0][3] + p[1][c] * p[1][3] + p[2][c] * p[2][3] + p[3][c] * p[3][3];
                out[c] = a > 0 ? static_cast<uint8_t>((sum + a / 2) / a) : static_cast<uint8_t>((p[0][c] + p[1][c] + p[2][c] + p[3][c] + 2) / 4);
            }
            out[3] = static_cast<uint8_t>((a + 2) / 4);
        }
}

unsigned Texture::EnsureUploaded() {
    const int ctx = GLContext::current();
    if (ctx == 0) return 0;
    if (m_glContext != ctx) {
        m_glId = 0;
        m_uploadedVersion = 0;
    }
    if (m_glId && m_uploadedVersion == m_version) return m_glId;
    const bool fresh = m_glId == 0;
    if (fresh) {
        glGenTextures(1, &m_glId);
        m_glContext = ctx;
    }
    glBindTexture(GL_TEXTURE_2D, m_glId);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row 0 of our data is the top; GL's is the bottom, and sprites' v runs upwards, so the rows are
    // uploaded as they are and the v coordinate is flipped when quads are built (v = 1 - row / h).
    const int bpp = m_format == TextureFormat::Alpha8 ? 1 : 4;
    auto upload = [&](int level, int w, int h, const uint8_t* px) {
        if (bpp == 1) glTexImage2D(GL_TEXTURE_2D, level, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, px);
        else glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    };
    upload(0, m_width, m_height, m_data.data());
    const bool mips = filterMode == FilterMode::Trilinear;
    if (mips) {
        // The smaller levels are made here rather than by the driver: a software one draws each
        // level with a shader of its own, which costs more at start-up than the averaging.
        std::vector<uint8_t> level = m_data, next;
        int w = m_width, h = m_height;
        for (int l = 1; w > 1 || h > 1; ++l) {
            const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
            HalveLevel(level, w, h, bpp, next);
            upload(l, nw, nh, next.data());
            level.swap(next);
            w = nw;
            h = nh;
        }
    }
    GLint minF = filterMode == FilterMode::Point ? GL_NEAREST : (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    GLint magF = filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minF);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magF);
    GLint wrap = wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    m_uploadedVersion = m_version;
    return m_glId;
}

}  // namespace engine
