/*
 * Paints pool balls as pixmaps, either as a texture that wraps round the ball or as a round, lit
 * icon. Both painters turn each pixel into a direction on the unit ball and ask Shade for its
 * colour, so a design follows the same rules in either form. NumberDesign and SpecialDesign fill
 * in the designs, while custom balls set just a body colour. The number disc takes its own path,
 * fitting the font's ink to whole pixels. RegisterBallIcons publishes the numbered icons as
 * sprites and leaves names that are already taken alone.
 */
#include "game/art/BallArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Font.h"
#include "game/art/ArtMath.h"
#include "game/art/ArtTexture.h"

namespace game {

using engine::Color;
using engine::Pixmap;
using engine::Vector3;
namespace Mathf = engine::Mathf;
using engine::Normalized;
namespace Colors = engine::Colors;
using namespace artmath;

namespace {

// Indexed by ball number. Entries 9 to 15 repeat the colours of 1 to 7, as a striped ball shares
// its colour with a solid one.
const Color kBallColors[16] = {
    {0.97f, 0.96f, 0.92f, 1}, {0.98f, 0.78f, 0.10f, 1}, {0.10f, 0.30f, 0.78f, 1}, {0.86f, 0.14f, 0.12f, 1},
    {0.42f, 0.16f, 0.62f, 1}, {0.98f, 0.48f, 0.10f, 1}, {0.08f, 0.55f, 0.25f, 1}, {0.55f, 0.16f, 0.10f, 1},
    {0.06f, 0.06f, 0.07f, 1}, {0.98f, 0.78f, 0.10f, 1}, {0.10f, 0.30f, 0.78f, 1}, {0.86f, 0.14f, 0.12f, 1},
    {0.42f, 0.16f, 0.62f, 1}, {0.98f, 0.48f, 0.10f, 1}, {0.08f, 0.55f, 0.25f, 1}, {0.55f, 0.16f, 0.10f, 1},
};
const Color kIvory{0.97f, 0.96f, 0.92f, 1};

// A label (a number or a glyph) as coverage, rendered once at a good size.
struct Label {
    Pixmap px;
    bool empty() const { return px.empty(); }
    // Coverage at normalised coordinates (x right, y up, both -1..1 across the label's box, which
    // is square around the ink's centre).
    float At(float x, float y) const {
        if (px.empty()) return 0;
        // Scaling by the longer side keeps the label's proportions: one of 200 by 100 pixels fills
        // x from -1 to 1 but y only from -0.5 to 0.5, and beyond that the coverage is 0.
        const float side = static_cast<float>(std::max(px.width, px.height));
        const float u = (x * 0.5f * side + px.width * 0.5f) / px.width;
        // Negated because y points up here while v runs down the label.
        const float v = (-y * 0.5f * side + px.height * 0.5f) / px.height;
        if (u < 0 || u > 1 || v < 0 || v > 1) return 0;
        return px.Sample(u, v).a;
    }
};

// Drawn in white, since only the alpha is read, as coverage; the colour comes from the design.
Label MakeLabel(const std::string& text, int px) {
    Label l;
    l.px = engine::Font::Default()->RenderText(text, px, Colors::white, true);
    return l;
}

struct BallDesign {
    Color body = kIvory;
    Color band = kIvory;  // the stripe
    float bandHalf = 0.0f; // |y| below which the band shows (0: no band)
    bool circle = false;  // the white disc with the label
    float circleRadius = 0.42f;  // radians
    // The margin of 0.02 is wider than the disc's soft edge of 0.008, so the early test in Shade
    // cuts off no blended pixel.
    float cosOuter = std::cos(0.44f);  // cos(circleRadius + 0.02), kept in step by the designs
    Color circleColor = kIvory;
    Color labelColor{0.05f, 0.05f, 0.06f, 1};
    std::string label;
    float labelScale = 0.62f;  // of the circle's diameter
    // Extra per-pixel decoration (special balls), gets the direction and the colour so far.
    Color (*decorate)(Vector3 n, Color c) = nullptr;
};

// Lays the layers in a fixed order: body, band, decoration, then disc and label, so a decoration
// cannot cover the label. The direction must have unit length, because its parts are used as
// cosines.
Color Shade(const BallDesign& d, const Label& lbl, Vector3 n) {
    Color c = d.body;
    if (d.bandHalf > 0) {
        // Falls from band to ivory across a narrow edge: with bandHalf 0.5 the band is full up to
        // |y| 0.488, half mixed at 0.5 and gone at 0.512.
        const float edge = Smooth(d.bandHalf + 0.012f, d.bandHalf - 0.012f, std::fabs(n.y));
        c = Mix(kIvory, d.band, edge);
    }
    if (d.decorate) c = d.decorate(n, c);
    if (d.circle) {
        for (int side = -1; side <= 1; side += 2) {
            // Most of the ball is far from the discs: a dot product rules it out before any acos.
            const float cosAng = n.z * static_cast<float>(side);
            if (cosAng < d.cosOuter) continue;
            // Rounding can push the cosine just past 1, where acos would give NaN.
            const float ang = std::acos(Mathf::Clamp(cosAng, -1.0f, 1.0f));
            const float inDisc = Smooth(d.circleRadius + 0.008f, d.circleRadius - 0.008f, ang);
            c = Mix(c, d.circleColor, inDisc);
            if (!lbl.empty()) {
                // The +z face reads upright after turning the ball (-90, 0, 0), the -z face after (90, 0, 0).
                const Vector3 right(1, 0, 0);
                const Vector3 up(0, side > 0 ? -1.0f : 1.0f, 0);
                // Half the label's size on the unit ball: the default radius 0.42 and scale 0.62
                // give about 0.253, so the label's box ends that far from the disc's axis.
                const float R = std::sin(d.circleRadius) * d.labelScale;
                const float x = glm::dot(n, right) / R, y = glm::dot(n, up) / R;
                const float cov = lbl.At(x, y);
                // Multiplied by the disc's own coverage, so a label reaching past the disc fades
                // out with its edge.
                c = Mix(c, d.labelColor, cov * inDisc);
            }
        }
    }
    return c;
}

// Columns are longitude and rows run from the +y pole at the top to the -y pole at the bottom,
// which is why the height is half the width. Widths under 16 are raised to 16.
Pixmap PaintBall(const BallDesign& d, int width) {
    width = std::max(16, width);
    const int height = width / 2;
    Pixmap out(width, height, d.body);
    const Label lbl = d.label.empty() ? Label{} : MakeLabel(d.label, 160);
    // The longitudes are the same in each row, so their sines and cosines are worked out once per
    // column.
    std::vector<float> cosPhi(width), sinPhi(width);
    for (int x = 0; x < width; ++x) {
        const float phi = (x + 0.5f) / width * 2 * kPi;
        cosPhi[x] = std::cos(phi);
        sinPhi[x] = std::sin(phi);
    }
    for (int y = 0; y < height; ++y) {
        // Sampled at pixel centres, so no row falls exactly on a pole: at a height of 64 the top
        // row has a polar angle of about 0.025 and ny of about 0.9997.
        const float vUp = 1.0f - (y + 0.5f) / height;
        const float polar = kPi * (1.0f - vUp);
        const float ny = std::cos(polar), s = std::sin(polar);
        for (int x = 0; x < width; ++x) {
            const Vector3 n(cosPhi[x] * s, ny, sinPhi[x] * s);
            out.Set(x, y, Shade(d, lbl, n));
        }
    }
    return out;
}

BallDesign NumberDesign(int number) {
    BallDesign d;
    // Out-of-range numbers are painted as the nearest ball: 20 as the 15, -1 as the cue ball.
    number = Mathf::Clamp(number, 0, 15);
    if (number == 0) return d;  // the plain cue ball
    d.circle = true;
    d.label = std::to_string(number);
    // A label is fitted by its longer side, so a wide pair of digits would come out lower than a
    // single digit at the same scale.
    d.labelScale = number >= 10 ? 0.78f : 0.62f;
    if (number >= 9) {
        d.body = kIvory;
        d.band = kBallColors[number];
        // As a height on the unit ball, 0.5 puts the stripe's edges at 30 degrees either side of
        // the equator.
        d.bandHalf = 0.5f;
    } else {
        d.body = kBallColors[number];
    }
    return d;
}

// The angle times 12 runs from -6 to 6; adding 12 keeps it positive, because fmod would return
// negative remainders and upset the half-and-half split. Twelve yellow and black pairs go round
// each cap.
Color DecorateBomb(Vector3 n, Color c) {
    // Orange fuse glow and hazard stripes around the poles.
    const float stripe = std::fmod(std::atan2(n.z, n.x) / (2 * kPi) * 12.0f + 12.0f, 1.0f);
    if (std::fabs(n.y) > 0.7f) c = stripe < 0.5f ? Color(0.98f, 0.76f, 0.10f, 1) : Color(0.08f, 0.08f, 0.08f, 1);
    return c;
}
Color DecorateAbsorb(Vector3 n, Color c) {
    // A spiral swirling into the poles.
    const float a = std::atan2(n.z, n.x);
    // Three arms go round the ball, and the polar angle shifts their phase, which bends them into
    // spirals. The whole factor 3 lets the pattern meet itself where atan2 jumps from pi to -pi.
    const float t = std::sin(a * 3.0f + std::acos(Mathf::Clamp(n.y, -1.0f, 1.0f)) * 14.0f);
    return Mix(c, Color(0.82f, 0.55f, 1.0f, 1), Smooth(0.55f, 0.8f, t) * 0.7f);
}
Color DecorateSingularity(Vector3 n, Color c) {
    // A bright accretion ring around the equator on a black body.
    const float ring = Smooth(0.16f, 0.02f, std::fabs(n.y));
    const float glow = Smooth(0.45f, 0.0f, std::fabs(n.y));
    // The wide glow goes on first and the narrow ring over it, so the equator ends in the ring's
    // pale colour and only the surroundings stay blue.
    c = Mix(c, Color(0.25f, 0.55f, 1.0f, 1), glow * 0.6f);
    return Mix(c, Color(0.75f, 0.95f, 1.0f, 1), ring);
}
Color DecorateDemon(Vector3 n, Color c) {
    // Dark flames licking up from the bottom.
    const float a = std::atan2(n.z, n.x);
    // The edge stays between y -0.62 and 0.12. Both frequencies are whole numbers, so the flames
    // join without a seam where atan2 wraps.
    const float flame = -0.25f + 0.25f * std::sin(a * 9.0f) + 0.12f * std::sin(a * 23.0f);
    return n.y < flame ? Color(0.18f, 0.02f, 0.04f, 1) : c;
}
Color DecorateNeutral(Vector3 n, Color c) {
    // The two absolute values give one band in each hemisphere, centred on |y| 0.55, full within
    // 0.05 of it and gone at 0.08.
    const float band = Smooth(0.08f, 0.05f, std::fabs(std::fabs(n.y) - 0.55f));
    return Mix(c, Color(0.92f, 0.92f, 0.90f, 1), band);
}

BallDesign SpecialDesign(SpecialBall kind) {
    BallDesign d;
    d.circle = true;
    d.circleRadius = 0.5f;
    // Follows the larger radius, 0.5 + 0.02; with the default cosine Shade would cut the disc off
    // at 0.44 radians.
    d.cosOuter = std::cos(0.52f);
    d.labelScale = 0.72f;
    switch (kind) {
        case SpecialBall::Bomb:
            d.body = Color(0.12f, 0.12f, 0.13f, 1);
            d.circleColor = Color(0.95f, 0.25f, 0.12f, 1);
            d.labelColor = Colors::white;
            d.label = "爆";
            d.decorate = DecorateBomb;
            break;
        case SpecialBall::Absorb:
            d.body = Color(0.36f, 0.12f, 0.58f, 1);
            d.circleColor = Color(0.96f, 0.92f, 1.0f, 1);
            d.labelColor = Color(0.36f, 0.12f, 0.58f, 1);
            d.label = "吸";
            d.decorate = DecorateAbsorb;
            break;
        case SpecialBall::Singularity:
            d.body = Color(0.02f, 0.02f, 0.06f, 1);
            d.circleColor = Color(0.05f, 0.08f, 0.2f, 1);
            d.labelColor = Color(0.6f, 0.9f, 1.0f, 1);
            d.label = "奇";
            d.decorate = DecorateSingularity;
            break;
        case SpecialBall::Demon:
            d.body = Color(0.75f, 0.06f, 0.08f, 1);
            d.circleColor = Color(0.1f, 0.02f, 0.03f, 1);
            d.labelColor = Color(1.0f, 0.82f, 0.2f, 1);
            d.label = "魔";
            d.decorate = DecorateDemon;
            break;
        case SpecialBall::Neutral:
            d.body = Color(0.55f, 0.57f, 0.60f, 1);
            d.circleColor = Color(0.95f, 0.95f, 0.93f, 1);
            d.labelColor = Color(0.25f, 0.27f, 0.3f, 1);
            d.label = "中";
            d.decorate = DecorateNeutral;
            break;
    }
    return d;
}

// The top view of a ball design as a flat, sphere-shaded disc.
Pixmap PaintIcon(const BallDesign& d, int size) {
    size = std::max(8, size);
    Pixmap out(size, size, Colors::clear);
    const Label lbl = d.label.empty() ? Label{} : MakeLabel(d.label, 96);
    // One pixel short of half the size, which leaves room for the soft rim.
    const float r = size * 0.5f - 1.0f;
    const Vector3 light = Normalized(Vector3(-0.4f, 0.55f, 0.75f));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float px = (x + 0.5f - size * 0.5f) / r, py = (size * 0.5f - (y + 0.5f)) / r;
            const float rr = px * px + py * py;
            // Coverage from the distance to the rim in pixels: 0.5 on the rim itself, 0 from half
            // a pixel outside, 1 from half a pixel inside.
            const float edge = Mathf::Clamp01((1.0f - std::sqrt(rr)) * r + 0.5f);
            if (edge <= 0) continue;
            // Pixels of the soft rim can lie just outside the unit circle, where the root's
            // argument would be negative.
            const float pz = std::sqrt(std::max(0.0f, 1.0f - rr));
            // The face looking at the viewer is the +z label side, drawn upright: x right, -y up.
            const Vector3 n(px, -py, pz);
            Color c = Shade(d, lbl, n);
            // Lighting uses the direction as seen in the picture, with y up, whereas the colour
            // lookup above needs y turned over. With one vector for both, either the label or the
            // light would be upside down.
            const Vector3 view(px, py, pz);
            const float diff = 0.55f + 0.45f * std::max(0.0f, glm::dot(view, light));
            // The highlight peaks halfway between the light and the viewer on +z; the high power
            // keeps it small.
            const float specular = std::pow(std::max(0.0f, glm::dot(view, Normalized(light + Vector3(0, 0, 1)))), 40.0f) * 0.55f;
            c = Color(Vector3(c) * diff + Vector3(specular), 1.0f);
            c.a = edge;
            out.Set(x, y, c);
        }
    return out;
}

}  // namespace

Color BallColor(int number) { return kBallColors[Mathf::Clamp(number, 0, 15)]; }

Pixmap BallTexture(int number, int width) { return PaintBall(NumberDesign(number), width); }

float BallNumberDiscAngle() { return 0.62f; }

// Paints the ivory disc first, then shrinks the font size until the number's ink fits, and centres
// that ink rather than the rendered box.
Pixmap BallNumberDisc(int number, int pixels) {
    pixels = std::max(4, pixels);
    Pixmap out(pixels, pixels, Colors::clear);
    const float r = pixels * 0.5f;
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x) {
            const float d = std::sqrt((x + 0.5f - r) * (x + 0.5f - r) + (y + 0.5f - r) * (y + 0.5f - r));
            const float a = Mathf::Clamp01(r - d + 0.5f);
            if (a > 0) out.Set(x, y, engine::WithAlpha(kIvory, a));
        }
    // There is no disc for the cue ball: 0 is drawn as 1.
    number = Mathf::Clamp(number, 1, 15);
    const std::string text = std::to_string(number);
    // As large as fits: one digit about two thirds of the disc high, two digits inside its width.
    const Color ink(0.05f, 0.05f, 0.06f, 1);
    // The starting size for the search downwards: at 64 pixels, 51 for one digit and 46 for two.
    int size = std::max(4, static_cast<int>(std::lround(pixels * (number >= 10 ? 0.72f : 0.80f))));
    Pixmap glyphs;
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    for (;; --size) {
        glyphs = engine::Font::Default()->RenderText(text, size, Colors::white, true);
        // The bounds start inside out, so a rendering without ink leaves x1 at -1, which the tests
        // below rely on.
        x0 = glyphs.width, y0 = glyphs.height, x1 = -1, y1 = -1;
        for (int y = 0; y < glyphs.height; ++y)
            for (int x = 0; x < glyphs.width; ++x)
                if (glyphs.Get(x, y).a > 0.2f) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        const int inkW = x1 - x0 + 1, inkH = y1 - y0 + 1;
        // At 64 pixels the ink may be at most 53 wide and 43 high. Size 4 ends the search even if
        // the ink is still too large.
        if (x1 < 0 || size <= 4 || (inkW <= pixels * 0.84f && inkH <= pixels * 0.68f)) break;
    }
    // Without ink the bare disc is the result.
    if (x1 < 0) return out;
    // Whole-pixel placement keeps the font's own pixels.
    const int ox = (pixels - (x1 - x0 + 1)) / 2 - x0, oy = (pixels - (y1 - y0 + 1)) / 2 - y0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const int tx = x + ox, ty = y + oy;
            // Needed because a search that stopped at the smallest size may leave ink wider than
            // the pixmap.
            if (tx < 0 || ty < 0 || tx >= pixels || ty >= pixels) continue;
            const float a = glyphs.Get(x, y).a;
            const Color under = out.Get(tx, ty);
            // Keeps the alpha already there, so ink cannot show outside the disc or harden its
            // rim.
            out.Set(tx, ty, engine::WithAlpha(Mix(under, ink, a), under.a));
        }
    return out;
}

Color CustomBallColor(int which) {
    switch (which) {
        case 0: return Color(0.88f, 0.12f, 0.14f, 1);
        case 1: return Color(0.12f, 0.40f, 0.92f, 1);
        default: return Color(1.0f, 0.82f, 0.10f, 1);
    }
}

Pixmap CustomBallTexture(Color color, int width) {
    BallDesign d;
    d.body = color;
    // A thin white ring so the spin reads on a plain colour.
    d.bandHalf = 0.0f;
    d.decorate = nullptr;
    Pixmap p = PaintBall(d, width);
    for (int y = 0; y < p.height; ++y) {
        const float vUp = 1.0f - (y + 0.5f) / p.height;
        const float ny = std::cos(kPi * (1.0f - vUp));
        // Depends on the row alone, so one value serves the whole row: full within 0.02 of the
        // equator and gone at 0.05, which lets the other rows be skipped.
        const float ring = Smooth(0.05f, 0.02f, std::fabs(ny));
        if (ring <= 0) continue;
        for (int x = 0; x < p.width; ++x) p.Set(x, y, Mix(p.Get(x, y), Colors::white, ring * 0.85f));
    }
    return p;
}

Pixmap SpecialBallTexture(SpecialBall kind, int width) { return PaintBall(SpecialDesign(kind), width); }

Pixmap BallIcon(int number, int size) { return PaintIcon(NumberDesign(number), size); }
Pixmap CustomBallIcon(Color color, int size) {
    BallDesign d;
    d.body = color;
    return PaintIcon(d, size);
}
Pixmap SpecialBallIcon(SpecialBall kind, int size) { return PaintIcon(SpecialDesign(kind), size); }

void RegisterBallIcons() {
    std::vector<engine::Pixmap> icons;
    // An empty pixmap stands for a number whose sprite already exists; it saves the painting and
    // keeps the list's index equal to the ball number.
    for (int n = 0; n <= 15; ++n) icons.push_back(engine::Sprite::Find("BallsIcon/" + std::to_string(n)) ? engine::Pixmap() : BallIcon(n, 64));
    RegisterBallIcons(icons);
}

// The index is the ball number. A shorter list registers fewer icons, and entries past 15 are
// ignored.
void RegisterBallIcons(const std::vector<engine::Pixmap>& icons) {
    for (int n = 0; n <= 15 && n < static_cast<int>(icons.size()); ++n) {
        const std::string name = "BallsIcon/" + std::to_string(n);
        // Looked up again here because a caller may bring painted icons for names already
        // registered; the registered sprite stays.
        if (engine::Sprite::Find(name) || icons[static_cast<size_t>(n)].empty()) continue;
        engine::Sprite::Register(name, engine::Sprite::FromTexture(MakeTexture(icons[static_cast<size_t>(n)], name), name));
    }
}

}  // namespace game
