#include "game/art/TableShapes.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "game/art/ArtMath.h"
#include "game/core/TableGeometry.h"

namespace game {

using engine::Color;
using engine::Mesh;
using engine::Pixmap;
using engine::Vector2;
using engine::Vector3;
using namespace artmath;
namespace TG = TableGeometry;

namespace {

// Heights of the tops, world units above the cloth.
constexpr float kNoseTop = 0.17f;     // the cushion where it meets the bed
constexpr float kCushionTop = 0.22f;
constexpr float kRailTop = 0.27f;
constexpr float kRailEdge = 0.19f;    // the frame's outer edge, rounded down
constexpr float kRimTop = 0.285f;
// Widths, world units.
constexpr float kCushionWidth = 0.24f;  // nose line to frame
constexpr float kNoseSlope = 0.07f;     // the sloped face of a cushion
constexpr float kRailBevel = 0.07f;     // the rounded outer edge of the frame
constexpr float kRailLip = 0.025f;      // the small bevel where the frame meets the cushion

// Flat-shaded faces appended to one mesh.
struct Builder {
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
    // A planar convex polygon; `up` is the side it faces (its winding is chosen to match).
    void Face(const std::vector<Vector3>& p, const std::vector<Vector2>& uv, Vector3 up = {0, 1, 0}) {
        if (p.size() < 3) return;
        Vector3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
        for (size_t i = 3; i < p.size() && glm::length(n) < 1e-9f; ++i) n = glm::cross(p[1] - p[0], p[i] - p[0]);
        const bool flip = glm::dot(n, up) < 0;
        n = engine::Normalized(flip ? -n : n);
        const uint32_t base = static_cast<uint32_t>(mesh->vertices.size());
        for (size_t i = 0; i < p.size(); ++i) mesh->vertices.push_back({p[i], n, uv[i]});
        for (uint32_t i = 1; i + 1 < p.size(); ++i) {
            if (flip) {
                mesh->indices.insert(mesh->indices.end(), {base, base + i + 1, base + i});
            } else {
                mesh->indices.insert(mesh->indices.end(), {base, base + i, base + i + 1});
            }
        }
    }
};

Vector3 At(Vector2 p, float y) { return {p.x, y, p.y}; }

// The cloth's picture spans the bed plus a quarter unit: cushions carry on its weave.
Vector2 ClothUV(Vector2 p) {
    return {(p.x + TG::HalfLength + 0.25f) / (2 * (TG::HalfLength + 0.25f)), (p.y + TG::HalfWidth + 0.25f) / (2 * (TG::HalfWidth + 0.25f))};
}

struct Cushion {
    Vector2 p0, p1;   // the nose, where balls touch
    Vector2 d0, d1;   // the jaw at each end, running away from the bed
    Vector2 out;      // away from the bed
};

// The six cushions with the jaws the table's colliders have: 45 degrees into the corner pockets,
// nearly square at the middle ones.
std::vector<Cushion> Cushions() {
    const float L = TG::HalfLength, W = TG::HalfWidth, cm = TG::CornerMouth, mm = TG::MiddleMouth;
    auto n = [](float x, float z) { return glm::normalize(Vector2(x, z)); };
    std::vector<Cushion> out;
    for (float sz : {1.0f, -1.0f}) {
        out.push_back({{-L + cm, sz * W}, {-mm, sz * W}, n(-1, sz), n(-0.35f, sz), {0, sz}});
        out.push_back({{mm, sz * W}, {L - cm, sz * W}, n(0.35f, sz), n(1, sz), {0, sz}});
    }
    for (float sx : {1.0f, -1.0f}) out.push_back({{sx * L, -W + cm}, {sx * L, W - cm}, n(sx, -1), n(sx, 1), {sx, 0}});
    return out;
}

// A point on the jaw from `p` along `d`, `across` away from the nose line.
Vector2 Along(Vector2 p, Vector2 d, Vector2 out, float across) { return p + d * (across / glm::dot(d, out)); }

void AddCushion(Builder& b, const Cushion& c) {
    const Vector2 a0 = Along(c.p0, c.d0, c.out, kNoseSlope), a1 = Along(c.p1, c.d1, c.out, kNoseSlope);
    const Vector2 b0 = Along(c.p0, c.d0, c.out, kCushionWidth), b1 = Along(c.p1, c.d1, c.out, kCushionWidth);
    const Vector3 up(0, 1, 0);
    b.Face({At(c.p0, kNoseTop), At(c.p1, kNoseTop), At(a1, kCushionTop), At(a0, kCushionTop)},
           {ClothUV(c.p0), ClothUV(c.p1), ClothUV(a1), ClothUV(a0)}, up);
    b.Face({At(a0, kCushionTop), At(a1, kCushionTop), At(b1, kCushionTop), At(b0, kCushionTop)},
           {ClothUV(a0), ClothUV(a1), ClothUV(b1), ClothUV(b0)}, up);
}

// One side of the frame in its own coordinates: `a` along the side, `v` outwards from the table's
// centre line; mitred at 45 degrees, so its half length at v is innerHalf + (v - inner).
void AddRailSide(Builder& b, float innerHalf, float inner, float outer, const std::function<Vector2(float, float)>& toWorld,
                 float uvOffset) {
    auto half = [&](float v) { return innerHalf + (v - inner); };
    auto strip = [&](float v0, float y0, float v1, float y1) {
        const float h0 = half(v0), h1 = half(v1);
        const Vector2 p[4] = {toWorld(-h0, v0), toWorld(h0, v0), toWorld(h1, v1), toWorld(-h1, v1)};
        const float s = 1.0f / 3.0f;  // grain repeats every three units along the side
        const float t0 = (v0 - inner) * 1.6f + uvOffset, t1 = (v1 - inner) * 1.6f + uvOffset;
        // Faces lean outwards where the edge rounds down: the normal follows the slope.
        Vector2 outDir = glm::normalize(toWorld(0, outer) - toWorld(0, inner));
        Vector3 up(0, 1, 0);
        if (std::abs(y1 - y0) > 1e-4f) up = engine::Normalized(Vector3(outDir.x * (y0 - y1), v1 - v0, outDir.y * (y0 - y1)));
        b.Face({At(p[0], y0), At(p[1], y0), At(p[2], y1), At(p[3], y1)},
               {{-h0 * s, t0}, {h0 * s, t0}, {h1 * s, t1}, {-h1 * s, t1}}, up);
    };
    strip(inner, kCushionTop + 0.01f, inner + kRailLip, kRailTop);
    strip(inner + kRailLip, kRailTop, outer - kRailBevel, kRailTop);
    strip(outer - kRailBevel, kRailTop, outer - kRailBevel * 0.4f, kRailTop - 0.025f);
    strip(outer - kRailBevel * 0.4f, kRailTop - 0.025f, outer, kRailEdge);
}

// A ring from angle a0 to a1 (radians, about +x towards +z), from radius r0 at y0 to r1 at y1.
void AddArc(Builder& b, Vector2 c, float r0, float y0, float r1, float y1, float a0, float a1, int segments) {
    for (int i = 0; i < segments; ++i) {
        const float t0 = a0 + (a1 - a0) * i / segments, t1 = a0 + (a1 - a0) * (i + 1) / segments;
        const Vector2 e0(std::cos(t0), std::sin(t0)), e1(std::cos(t1), std::sin(t1));
        const Vector2 mid = glm::normalize(e0 + e1);
        Vector3 up(0, 1, 0);
        if (std::abs(y1 - y0) > 1e-4f) up = engine::Normalized(Vector3(mid.x * (y0 - y1), r1 - r0, mid.y * (y0 - y1)));
        const Vector2 p0 = c + e0 * r0, p1 = c + e1 * r0, p2 = c + e1 * r1, p3 = c + e0 * r1;
        b.Face({At(p0, y0), At(p1, y0), At(p2, y1), At(p3, y1)}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, up);
    }
}

}  // namespace

float PocketDrawRadius() { return TG::HoleRadius + 0.01f; }

std::vector<PocketSpot> PocketSpots() {
    const float L = TG::HalfLength, W = TG::HalfWidth, co = TG::CornerHoleOffset, mo = TG::MiddleHoleOffset;
    const float d = 0.70710678f;
    return {{{-L - co, W + co}, {-d, d}}, {{0, W + mo}, {0, 1}},  {{L + co, W + co}, {d, d}},
            {{-L - co, -W - co}, {-d, -d}}, {{0, -W - mo}, {0, -1}}, {{L + co, -W - co}, {d, -d}}};
}

TableShapes BuildTableShapes() {
    TableShapes s;
    const float L = TG::HalfLength, W = TG::HalfWidth, ro = TG::RailOuter;

    Builder cushions;
    for (const Cushion& c : Cushions()) AddCushion(cushions, c);
    s.cushions = cushions.mesh;
    s.cushions->name = "Cushions";

    Builder rails;
    const float c = kCushionWidth;
    // Long sides run along x (half length L + c at the inner edge), short ones along z.
    AddRailSide(rails, L + c, W + c, W + ro, [](float a, float v) { return Vector2(a, v); }, 0.0f);
    AddRailSide(rails, L + c, W + c, W + ro, [](float a, float v) { return Vector2(-a, -v); }, 0.37f);
    AddRailSide(rails, W + c, L + c, L + ro, [](float a, float v) { return Vector2(v, -a); }, 0.61f);
    AddRailSide(rails, W + c, L + c, L + ro, [](float a, float v) { return Vector2(-v, a); }, 0.13f);
    s.rails = rails.mesh;
    s.rails->name = "Rails";

    Builder sights;
    auto diamond = [&](Vector2 centre, Vector2 along) {
        const Vector2 across(-along.y, along.x);
        const float la = 0.05f, lc = 0.028f;
        const float y = kRailTop + 0.002f;
        sights.Face({At(centre - along * la, y), At(centre - across * lc, y), At(centre + along * la, y), At(centre + across * lc, y)},
                    {{0, 0.5f}, {0.5f, 0}, {1, 0.5f}, {0.5f, 1}});
    };
    const float mid = (c + ro) * 0.5f + 0.01f;
    for (float sz : {1.0f, -1.0f})
        for (float k : {-3.0f, -2.0f, -1.0f, 1.0f, 2.0f, 3.0f}) diamond({k * L / 4.0f, sz * (W + mid)}, {1, 0});
    for (float sx : {1.0f, -1.0f})
        for (float k : {-1.0f, 0.0f, 1.0f}) diamond({sx * (L + mid), k * W / 2.0f}, {0, 1});
    s.sights = sights.mesh;
    s.sights->name = "Sights";

    Builder rims;
    const float r = PocketDrawRadius();
    for (const PocketSpot& p : PocketSpots()) {
        const float facing = std::atan2(p.outward.y, p.outward.x);
        // Round the back of the hole to where the cushions' jaws meet it: a corner's jaws touch the
        // hole square to its opening, a middle pocket's stand a little wider.
        const float spread = p.outward.x != 0.0f ? 1.74f : 1.95f;  // radians each way from the back
        AddArc(rims, p.centre, r, kCushionTop - 0.02f, r + 0.03f, kRimTop, facing - spread, facing + spread, 28);
        AddArc(rims, p.centre, r + 0.03f, kRimTop, r + 0.075f, kRimTop - 0.01f, facing - spread, facing + spread, 28);
    }
    s.pocketRims = rims.mesh;
    s.pocketRims->name = "PocketRims";

    Builder shade;
    for (const Cushion& cu : Cushions()) {
        // On the cloth beside the nose, fading towards the bed, its ends on the jaw lines carried
        // into the bed: the shade ends where the cushion does, with no notch at the pocket.
        const float w = 0.10f, y = 0.002f;
        const Vector2 i0 = Along(cu.p0, cu.d0, cu.out, -w), i1 = Along(cu.p1, cu.d1, cu.out, -w);
        shade.Face({At(cu.p0, y), At(cu.p1, y), At(i1, y), At(i0, y)}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    }
    s.cushionShade = shade.mesh;
    s.cushionShade->name = "CushionShade";
    return s;
}

Pixmap PocketWell(int size) {
    Pixmap out(size, size, engine::Colors::clear);
    const float r = size * 0.5f;
    // The light comes from the top-left of the screen: the wall facing it, bottom-right, is lit.
    const Vector2 toLight = glm::normalize(Vector2(-1.0f, 1.0f));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Vector2 p((x + 0.5f - r) / r, (r - y - 0.5f) / r);  // +y up the picture
            const float d = glm::length(p);
            if (d > 1.0f + 1.5f / r) continue;
            const float edge = engine::Mathf::Clamp01((1.0f - d) * r + 0.5f);
            // The liner's wall seen steeply from above: a band that darkens as it goes down.
            const float wall = Smooth(0.35f, 0.97f, d);
            const float facing = d > 1e-4f ? -glm::dot(p / d, toLight) : 0.0f;  // 1 on the wall that faces the light
            const float lit = wall * (0.45f + 0.55f * std::max(0.0f, facing));
            const float grain = (Rand01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 91) - 0.5f) * 0.015f;
            Color c = Mix(Color(0.004f, 0.004f, 0.006f, 1), Color(0.26f, 0.20f, 0.15f, 1), lit + grain);
            // A thin bright lip where the liner turns over the edge.
            c = Mix(c, Color(0.42f, 0.34f, 0.26f, 1), Smooth(0.88f, 0.99f, d) * (0.12f + 0.7f * std::max(0.0f, facing)));
            out.Set(x, y, engine::WithAlpha(c, edge));
        }
    return out;
}

Pixmap ShadeRamp(int width) {
    Pixmap out(width, 4, engine::Colors::clear);
    for (int x = 0; x < width; ++x) {
        const float t = (x + 0.5f) / width;
        const float a = (1.0f - t) * (1.0f - t) * 0.55f;
        for (int y = 0; y < 4; ++y) out.Set(x, y, Color(0, 0, 0, a));
    }
    return out;
}

Pixmap CueStick(int length, int thickness) {
    Pixmap out(length, thickness, engine::Colors::clear);
    const float half = thickness * 0.5f;
    // Half width along the cue (t = 0 the butt's end, 1 the tip), a fraction of the thickness: a
    // straight taper in the butt, a slower one in the shaft, one smooth outline.
    auto width = [](float t) {
        if (t < 0.42f) return 0.98f - 0.20f * (t / 0.42f);
        return 0.78f - 0.32f * Smooth(0.42f, 1.0f, t) - 0.04f * (t - 0.42f);
    };
    const Color bumper(0.05f, 0.05f, 0.05f, 1), ebony(0.16f, 0.08f, 0.05f, 1), rose(0.42f, 0.16f, 0.09f, 1);
    const Color wrap(0.10f, 0.10f, 0.12f, 1), maple(0.93f, 0.80f, 0.56f, 1), ivory(0.97f, 0.95f, 0.88f, 1);
    const Color ring(0.85f, 0.72f, 0.38f, 1), chalk(0.22f, 0.42f, 0.85f, 1);
    for (int x = 0; x < length; ++x) {
        const float t = (x + 0.5f) / length;
        const float w = width(t) * half;
        for (int y = 0; y < thickness; ++y) {
            const float dy = y + 0.5f - half;
            const float cover = engine::Mathf::Clamp01(w - std::abs(dy) + 0.5f);
            // The round ends: the bumper's and the tip's.
            float endCover = 1.0f;
            const float fromButt = x + 0.5f, fromTip = length - x - 0.5f;
            if (fromButt < w) endCover = std::min(endCover, engine::Mathf::Clamp01(w - std::sqrt((w - fromButt) * (w - fromButt) + dy * dy) + 0.5f));
            if (fromTip < w * 0.6f) {
                const float k = w * 0.6f - fromTip;
                endCover = std::min(endCover, engine::Mathf::Clamp01(w - std::sqrt(k * k * 2.7f + dy * dy) + 0.5f));
            }
            const float a = cover * endCover;
            if (a <= 0.0f) continue;
            const float yn = std::clamp(dy / std::max(w, 0.5f), -1.0f, 1.0f);
            // Along the cue: bumper, wrap, forearm with inlaid points, joint, shaft, ferrule, tip,
            // each blended into the next over a pixel or two so that no step shows.
            const float px = 1.5f / length;
            auto band = [&](float t0, float t1) { return Smooth(t0 - px, t0 + px, t) * (1.0f - Smooth(t1 - px, t1 + px, t)); };
            Color c = ebony;
            c = Mix(c, bumper, band(0.0f, 0.02f));
            const float weave = 0.5f + 0.5f * std::sin(x * 1.9f + yn * 5.0f) * std::sin(x * 1.9f - yn * 5.0f);
            c = Mix(c, Mix(wrap, wrap * 1.6f, weave), band(0.07f, 0.21f));
            c = Mix(c, ring, band(0.06f, 0.07f) + band(0.21f, 0.22f));
            // Four points from the butt sleeve towards the joint; two are seen from above.
            const float pt = (t - 0.23f) / 0.16f;
            const float point = pt > 0 && pt < 1 && std::abs(std::abs(yn) - 0.45f) < 0.5f * (1.0f - pt) ? 1.0f : 0.0f;
            c = Mix(c, rose, band(0.22f, 0.41f) * (0.35f + 0.2f * std::sin(x * 0.3f)));
            c = Mix(c, maple * 0.95f, band(0.22f, 0.41f) * point);
            c = Mix(c, ring, band(0.41f, 0.425f));
            const float grainMaple = 0.03f * std::sin(x * 0.21f + yn * 2.0f + std::sin(x * 0.05f) * 2.0f);
            c = Mix(c, maple * (1.0f + grainMaple), band(0.425f, 0.972f));
            c = Mix(c, ivory, band(0.972f, 0.990f));
            c = Mix(c, chalk, band(0.990f, 1.01f));
            // Round across: darker at the edges, a highlight where the light falls (above).
            const float round = 0.62f + 0.38f * std::sqrt(std::max(0.0f, 1.0f - yn * yn));
            const float gloss = std::exp(-((yn + 0.38f) / 0.2f) * ((yn + 0.38f) / 0.2f)) * 0.35f;
            Color shaded(c.r * round + gloss, c.g * round + gloss, c.b * round + gloss, 1);
            out.Set(x, y, engine::WithAlpha(shaded, a));
        }
    }
    return out;
}

}  // namespace game
