/*
 * Paints the table's pictures pixel by pixel, with no state kept between calls. Cloth and wood are
 * opaque and take their variation from noise keyed by pixel position and seed, which makes them
 * repeatable. The hole, shadows and dot are square pictures shaped by alpha: each measures a
 * pixel's distance from the centre as a fraction of the half width, sampling at pixel centres (the
 * + 0.5) so the shape sits evenly in the square.
 */
#include "game/art/TableArt.h"

#include <algorithm>
#include <cmath>

#include "game/art/ArtMath.h"

namespace game {

using engine::Color;
using engine::Pixmap;
using engine::Vector3;
namespace Colors = engine::Colors;
using namespace artmath;

Color ClothGreen() { return Color(0.10f, 0.46f, 0.27f, 1); }
Color ClothBlue() { return Color(0.09f, 0.33f, 0.60f, 1); }

Pixmap Cloth(int width, int height, Color base, uint32_t seed) {
    Pixmap out(width, height, base);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Fine fibres plus broad, faint mottling; both tile.
            const float fine = Rand01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed) - 0.5f;
            // The last two arguments are the wrap period in whole 32-pixel cells, so the mottling
            // meets itself at the edges when the size is a multiple of 32. The max keeps the
            // period at 1 or more for smaller pictures.
            const float broad = ValueNoise(x / 32.0f, y / 32.0f, seed + 1, std::max(1, width / 32), std::max(1, height / 32)) - 0.5f;
            // With noise in 0..1 the brightness stays within 1 ± 0.075 (0.035 fine plus 0.04
            // broad).
            const float k = 1.0f + fine * 0.07f + broad * 0.08f;
            out.Set(x, y, Color(Vector3(base) * k, 1.0f));
        }
    return out;
}

Pixmap Wood(int width, int height, uint32_t seed) {
    Pixmap out(width, height);
    const Color dark(0.36f, 0.18f, 0.08f, 1), light(0.62f, 0.36f, 0.16f, 1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Cells 64 pixels long but 6 high stretch the noise into streaks along x.
            const float n = ValueNoise(x / 64.0f, y / 6.0f, seed, std::max(1, width / 64), std::max(1, height / 6));
            // 38 radians over the height give about six bands; the noise shifts their phase so
            // they waver.
            const float grain = 0.5f + 0.5f * std::sin((y / static_cast<float>(height)) * 38.0f + n * 6.0f);
            const float fleck = Rand01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed + 3) * 0.06f;
            Color c = Mix(dark, light, grain * 0.75f + fleck);
            out.Set(x, y, c);
        }
    return out;
}

Pixmap PocketHole(int size) {
    Pixmap out(size, size, Colors::clear);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::sqrt((x + 0.5f - r) * (x + 0.5f - r) + (y + 0.5f - r) * (y + 0.5f - r)) / r;
            if (d > 1.0f) continue;
            // Distance inside the rim in pixels, clamped, which gives a one-pixel antialiased edge
            // at any size.
            const float edge = engine::Mathf::Clamp01((1.0f - d) * r);
            // Black depth, a dark rubber lip near the rim.
            const float lip = Smooth(0.78f, 0.95f, d);
            const Color c = Mix(Color(0.01f, 0.01f, 0.012f, 1), Color(0.16f, 0.14f, 0.12f, 1), lip);
            out.Set(x, y, engine::WithAlpha(c, edge));
        }
    return out;
}

Pixmap SoftShadow(int size) {
    Pixmap out(size, size, Colors::clear);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::sqrt((x + 0.5f - r) * (x + 0.5f - r) + (y + 0.5f - r) * (y + 0.5f - r)) / r;
            // The edges run high to low, so the result falls with distance: full 0.55 out to 0.35
            // of the radius, nothing at the rim.
            const float a = Smooth(1.0f, 0.35f, d) * 0.55f;
            out.Set(x, y, Color(0, 0, 0, a));
        }
    return out;
}

Pixmap BallShadow(int size) {
    Pixmap out(size, size, Colors::clear);
    const float half = size * 0.5f;
    // The quad is 3 radii across, so its half width is 1.5 radii.
    const float ball = 1.0f / 1.5f;  // the ball's radius, in the quad's half widths
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // +x right, +y up the picture.
            const float px = (x + 0.5f - half) / half, py = (half - y - 0.5f) / half;
            const float contact = Smooth(ball * 1.12f, ball * 0.80f, std::sqrt(px * px + py * py));
            const float cx = px - 0.22f, cy = py + 0.22f;  // away from the light: down and right
            const float cast = Smooth(ball * 1.38f, ball * 0.70f, std::sqrt(cx * cx + cy * cy));
            // Taking the larger, not the sum, keeps the overlap from going darker than 0.78.
            const float a = std::max(contact * 0.78f, cast * 0.50f);
            out.Set(x, y, Color(0, 0, 0, a));
        }
    return out;
}

Pixmap SoftDot(int size) {
    Pixmap out(size, size, Colors::clear);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::sqrt((x + 0.5f - r) * (x + 0.5f - r) + (y + 0.5f - r) * (y + 0.5f - r)) / r;
            out.Set(x, y, Color(1, 1, 1, Smooth(1.0f, 0.0f, d)));
        }
    return out;
}

}  // namespace game
