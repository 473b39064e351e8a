/*
 * Turns a sprite and its display settings into one DrawItem, or none when no sprite is set.
 * DrawSize gives the world size, from which CollectDraws builds the model matrix and the shape's
 * half extents. The quad mesh is shared, and the item holds raw pointers to it, the material and
 * the texture.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
const std::shared_ptr<Mesh>& UnitQuad() {
    static std::shared_ptr<Mesh> q = Mesh::Quad(1, 1);
    return q;
}
}  // namespace

Vector2 SpriteRenderer::DrawSize() const {
    // Both axes must be positive: a size of (2, 0) falls through to the sprite, where a 128x64
    // rect at 100 pixels per unit gives 1.28x0.64.
    if (size.x > 0 && size.y > 0) return size;
    if (!sprite) return {1, 1};
    return sprite->rect().size() / sprite->pixelsPerUnit();
}

void SpriteRenderer::CollectDraws(const Camera&, std::vector<DrawItem>& out) {
    if (!sprite) return;
    // Made on the first draw and kept, so later frames reuse it and a material set beforehand
    // wins.
    if (!material) {
        material = Material::Create(Colors::white, nullptr, false);
        material->transparent = true;
        material->doubleSided = true;
        material->renderQueue = 3000;
    }
    // The matrix applies right to left: scale and flip about the quad's centre, then the pivot
    // shift, then the object's transform. With size (2, 1) and pivot (0, 0) the shift is (1, 0.5),
    // which puts the bottom-left corner on the origin.
    const Vector2 s = DrawSize();
    const Vector2 pv = sprite->pivot();
    DrawItem d;
    d.mesh = UnitQuad().get();
    d.material = material.get();
    // The unit quad is centred; move it so the sprite's pivot sits on the object's origin.
    d.model = transform()->localToWorldMatrix() *
              glm::translate(Matrix4(1.0f), Vector3((0.5f - pv.x) * s.x, (0.5f - pv.y) * s.y, 0)) *
              glm::scale(Matrix4(1.0f), Vector3(s.x * (flipX ? -1.0f : 1.0f), s.y * (flipY ? -1.0f : 1.0f), 1.0f));
    d.tint = color;
    d.sortingOrder = sortingOrder;
    d.uvRect = sprite->uv();
    d.texture = sprite->texture().get();
    switch (sprite->shape()) {
        case SpriteShape::Texture: d.shapeKind = 0; break;
        case SpriteShape::RoundedRect: d.shapeKind = 1; break;
        case SpriteShape::Ellipse: d.shapeKind = 2; break;
        case SpriteShape::Ring: d.shapeKind = 3; break;
    }
    const float param = sprite->shape() == SpriteShape::Ring ? sprite->ringThickness() : sprite->cornerRadius();
    d.shapeParams = {s.x * 0.5f, s.y * 0.5f, param, sprite->softness};
    out.push_back(d);
}

}  // namespace engine
