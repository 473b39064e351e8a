/*
 * Converts colours between 0..1 floats, bytes and hex text.
 */
#include "engine/render/Color.h"

#include <cstdio>

namespace engine {

Color ColorFromHex(const std::string& hex, Color fallback) {
    std::string h = hex;
    if (!h.empty() && h[0] == '#') h = h.substr(1);
    if (h.size() != 6 && h.size() != 8) return fallback;
    // Alpha is preset to 255, so six digits give an opaque colour.
    unsigned v[4] = {0, 0, 0, 255};
    // Each pair of digits makes one byte, high digit first: "80" is 8 * 16 + 0 = 128.
    for (size_t i = 0; i < h.size() / 2; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            char c = h[i * 2 + k];
            unsigned d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else return fallback;
            byte = byte * 16 + d;
        }
        v[i] = byte;
    }
    return Color32(v[0], v[1], v[2], v[3]);
}

std::string ColorToHex(const Color& c, bool withAlpha) {
    // Clamping keeps a channel within two digits, and adding 0.5 rounds: 0.5 gives 127.5 + 0.5 =
    // 128, written as 80.
    auto b = [](float f) { return static_cast<unsigned>(Mathf::Clamp01(f) * 255.0f + 0.5f); };
    char buf[16];
    if (withAlpha) std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", b(c.r), b(c.g), b(c.b), b(c.a));
    else std::snprintf(buf, sizeof buf, "#%02x%02x%02x", b(c.r), b(c.g), b(c.b));
    return buf;
}

Color Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); }

}  // namespace engine
