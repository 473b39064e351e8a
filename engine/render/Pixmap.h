#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

// RGBA8 pixels in CPU memory, row 0 at the top. What the art code paints and textures upload.
struct Pixmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Pixmap() = default;
    Pixmap(int w, int h, Color fill = Colors::clear);
    bool empty() const { return width <= 0 || height <= 0; }
    Color Get(int x, int y) const;
    void Set(int x, int y, const Color& c);
    // Source-over blend of `c` (its alpha times `coverage`).
    void Blend(int x, int y, const Color& c, float coverage = 1.0f);
    // Bilinear read with u, v in 0..1 (v = 0 at the top), wrapping horizontally when asked.
    Color Sample(float u, float v, bool wrapU = false) const;
};

// Writes a PNG; false (and a log line) on failure.
bool WritePng(const std::string& file, const Pixmap& image);
// Decodes a PNG (or any image stb_image reads) held in memory as RGBA; empty when it is not one.
Pixmap DecodeImage(const unsigned char* bytes, size_t size);

}  // namespace engine
