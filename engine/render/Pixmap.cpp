/*
 * Keeps RGBA8 pixels and converts them to and from float colours, blends and samples them, and
 * exchanges them with image files through the stb libraries. Get and Set do the bounds checks and
 * byte conversion that Blend and Sample build on. Colours are stored with straight alpha, not
 * multiplied in.
 */
#include "engine/render/Pixmap.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cmath>

#include "engine/core/LoggerHelper.h"

namespace engine {

namespace {
// Rounds to nearest: 0.5 becomes 128. The clamp keeps the cast within a byte.
uint8_t ToByte(float f) { return static_cast<uint8_t>(Mathf::Clamp01(f) * 255.0f + 0.5f); }
}  // namespace

Pixmap::Pixmap(int w, int h, Color fill) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4) {
    const uint8_t c[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < rgba.size(); i += 4)
        for (int k = 0; k < 4; ++k) rgba[i + k] = c[k];
}

Color Pixmap::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Colors::clear;
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

void Pixmap::Set(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void Pixmap::Blend(int x, int y, const Color& c, float coverage) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const float a = Mathf::Clamp01(c.a * coverage);
    if (a <= 0.0f) return;
    const Color d = Get(x, y);
    const float outA = a + d.a * (1.0f - a);
    Color o;
    if (outA <= 1e-6f) o = Colors::clear;
    else {
        // Divided by outA because colour is stored unmultiplied: over an empty pixel outA equals
        // a, and the result is c's own colour, not a darkened one.
        Vector3 rgb = (Vector3(c) * a + Vector3(d) * d.a * (1.0f - a)) / outA;
        o = Color(rgb, outA);
    }
    Set(x, y, o);
}

Color Pixmap::Sample(float u, float v, bool wrapU) const {
    if (empty()) return Colors::clear;
    // Pixel centres lie at half steps: with width 4, u = 0.5 gives fx = 1.5, an even mix of pixels
    // 1 and 2.
    float fx = u * width - 0.5f, fy = v * height - 0.5f;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    auto at = [&](int x, int y) {
        // In C++ % keeps the sign, so x = -1 with width 4 becomes -1 + 4 = 3.
        if (wrapU) x = ((x % width) + width) % width;
        else x = Mathf::Clamp(x, 0, width - 1);
        y = Mathf::Clamp(y, 0, height - 1);
        return Get(x, y);
    };
    Color a = at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx;
    Color b = at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx;
    return a * (1 - ty) + b * ty;
}

bool WritePng(const std::string& file, const Pixmap& image) {
    if (image.empty()) {
        LoggerHelper::Error("screenshot is empty, nothing written to " + file, false);
        return false;
    }
    if (!stbi_write_png(file.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        LoggerHelper::Error("could not write " + file, false);
        return false;
    }
    return true;
}

Pixmap DecodeImage(const unsigned char* bytes, size_t size) {
    Pixmap out;
    // stb_image takes the length as an int, so larger sizes are refused before the cast.
    if (!bytes || size == 0 || size > static_cast<size_t>(INT32_MAX)) return out;
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, which the copy below counts on; channels
    // only reports the file's own number.
    unsigned char* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
    if (!pixels) return out;
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return out;
}

}  // namespace engine
