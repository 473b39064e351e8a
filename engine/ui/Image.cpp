/*
 * Turns a sprite, its colours and the object's rect into quads added to a UIMesh. PopulateMesh
 * settles the rect, the two tints and the fill vector first, then leaves by one of three ways: a
 * single textured quad, a grid of up to nine for a sliced sprite, or one white quad whose shape
 * vector describes a rounded rect, ellipse or ring. Vertices stay in local space and go to
 * AddUIQuad with the local-to-world matrix.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIQuad.h"

namespace engine {

void Image::SetNativeSize() {
    // The size delta equals the rect's size only while the anchors coincide; with stretched
    // anchors the sprite's size is added to the parent's share.
    if (RectTransform* rt = rectTransform(); rt && sprite) rt->SetSizeDelta(sprite->rect().size());
}

bool Image::RaycastLocal(Vector2 p) const { return Graphic::RaycastLocal(p); }

void Image::PopulateMesh(UIMesh& mesh, float groupAlpha) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    if (type == Type::Filled && fillAmount <= 0.0f) return;
    const Matrix4 m = transform()->localToWorldMatrix();
    Color top = color;
    top.a *= groupAlpha;
    Color bottom = useGradient ? gradientBottom : color;
    bottom.a *= groupAlpha;
    // Both ends must be invisible to skip drawing, since a gradient may fade out at just one of
    // them.
    if (top.a <= 0.0f && bottom.a <= 0.0f) return;

    // Shrinks the longer side and shifts the rect so the pivot keeps its fraction: a square sprite
    // in a 200x100 rect with a centred pivot gives w = 100 and moves x from -100 to -50.
    if (preserveAspect && sprite && sprite->shape() == SpriteShape::Texture && sprite->rect().height > 0) {
        const float want = sprite->rect().width / sprite->rect().height;
        const float have = r.width / r.height;
        if (have > want) {
            const float w = r.height * want;
            r.x += (r.width - w) * rt->pivot().x;
            r.width = w;
        } else {
            const float h = r.width / want;
            r.y += (r.height - h) * rt->pivot().y;
            r.height = h;
        }
    }
    // Taken after the aspect fit, so shape and fill are measured on the fitted rect.
    const Vector2 centre = r.center();
    const Vector2 half = r.size() * 0.5f;

    Vector4 fill(0.0f);
    if (type == Type::Filled && fillAmount < 1.0f) {
        const float method = fillMethod == FillMethod::Horizontal ? 1.0f : fillMethod == FillMethod::Vertical ? 2.0f : 3.0f;
        // Origin and direction share one float: origin 1 anticlockwise becomes 11, clockwise stays
        // 1. A full or unfilled image keeps the zero vector.
        const float origin = static_cast<float>(fillOrigin) + (fillClockwise ? 0.0f : 10.0f);
        fill = Vector4(method, Mathf::Clamp01(fillAmount), origin, 0.0f);
    }

    if (!sprite || sprite->shape() == SpriteShape::Texture) {
        const Texture* tex = (sprite && sprite->texture()) ? sprite->texture().get() : Texture::White().get();
        const Vector4 uv = sprite ? sprite->uv() : Vector4(0, 0, 1, 1);
        const Vector4 shape(0, half.x, half.y, 0);
        const Vector4 border = sprite ? sprite->border() : Vector4(0.0f);
        const bool sliced = type == Type::Sliced && sprite && (border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0);
        if (!sliced) {
            AddUIQuad(mesh, tex, m, r, uv, top, bottom, shape, fill, centre);
            return;
        }
        // Nine-slice: corners keep their pixel size (scaled by pixelsPerUnitMultiplier), edges stretch.
        const float k = pixelsPerUnitMultiplier > 0 ? 1.0f / pixelsPerUnitMultiplier : 1.0f;
        float bl = border.x * k, bb = border.y * k, br = border.z * k, bt = border.w * k;
        // Borders wider than the rect are scaled down together: 30 + 30 in a width of 40 gives 20
        // each, and the middle column collapses.
        const float sx = (bl + br) > r.width ? r.width / (bl + br) : 1.0f;
        const float sy = (bb + bt) > r.height ? r.height / (bb + bt) : 1.0f;
        bl *= sx;
        br *= sx;
        bb *= sy;
        bt *= sy;
        const Rect sr = sprite->rect();
        const float tw = static_cast<float>(sprite->texture()->width()), th = static_cast<float>(sprite->texture()->height());
        const float xs[4] = {r.x, r.x + bl, r.x + r.width - br, r.x + r.width};
        const float ys[4] = {r.y, r.y + bb, r.y + r.height - bt, r.y + r.height};
        // Texture cuts use the unscaled border, so a resized corner still shows its whole corner
        // art.
        const float us[4] = {sr.x / tw, (sr.x + border.x) / tw, (sr.x + sr.width - border.z) / tw, (sr.x + sr.width) / tw};
        const float vs[4] = {sr.y / th, (sr.y + border.y) / th, (sr.y + sr.height - border.w) / th, (sr.y + sr.height) / th};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const Rect q{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
                if (q.width <= 0 || q.height <= 0) continue;
                // Each row takes its share of the whole gradient, so the colour runs on across the
                // slices instead of restarting in each.
                const float t0 = (ys[j] - r.y) / r.height, t1 = (ys[j + 1] - r.y) / r.height;
                const Color c0 = bottom + (top - bottom) * t0, c1 = bottom + (top - bottom) * t1;
                AddUIQuad(mesh, tex, m, q, Vector4(us[i], vs[j], us[i + 1], vs[j + 1]), c1, c0, shape, fill, centre);
            }
        return;
    }

    // The sprite is not null here: the branch above returns for a missing one.
    float kind = 1, param = sprite->cornerRadius();
    switch (sprite->shape()) {
        case SpriteShape::RoundedRect: kind = 1; break;
        case SpriteShape::Ellipse: kind = 2; break;
        case SpriteShape::Ring: kind = 3; param = sprite->ringThickness(); break;
        default: break;
    }
    fill.w = sprite->softness;
    AddUIQuad(mesh, Texture::White().get(), m, r, Vector4(0, 0, 1, 1), top, bottom, Vector4(kind, half.x, half.y, param),
              fill, centre);
}

}  // namespace engine
