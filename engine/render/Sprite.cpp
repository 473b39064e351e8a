/*
 * Builds sprites from textures or shapes and keeps one map of them by name. The factories all go
 * through Create; the shape ones then set the kind and, where it has one, its parameter. Find
 * looks in the map first, then in BakedArt, and stores what it loads so later lookups share the
 * same object.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <map>

#include "engine/render/BakedArt.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<Sprite>>& Registry() {
    static std::map<std::string, std::shared_ptr<Sprite>> r;
    return r;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rectPixels, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border, const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->m_texture = std::move(texture);
    s->m_rect = rectPixels;
    s->m_pivot = pivot;
    s->m_pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    s->m_border = border;
    s->m_name = name;
    return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, const std::string& name, Vector4 border) {
    if (!texture) return nullptr;
    // The size is read here because the move below empties texture.
    Rect r{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Create(std::move(texture), r, {0.5f, 0.5f}, 100.0f, border, name);
}

// Shapes have no texture; they keep the rect of a 100x100 sprite so native sizes stay sensible.
static std::shared_ptr<Sprite> MakeShape(const std::string& name) {
    return Sprite::Create(nullptr, Rect{0, 0, 100, 100}, {0.5f, 0.5f}, 100.0f, {0, 0, 0, 0}, name);
}

std::shared_ptr<Sprite> Sprite::RoundedRect(float cornerRadius, const std::string& name) {
    auto s = MakeShape(name);
    s->m_shape = SpriteShape::RoundedRect;
    s->m_param = std::max(0.0f, cornerRadius);
    return s;
}

std::shared_ptr<Sprite> Sprite::Ellipse(const std::string& name) {
    auto s = MakeShape(name);
    s->m_shape = SpriteShape::Ellipse;
    return s;
}

std::shared_ptr<Sprite> Sprite::Ring(float thickness, const std::string& name) {
    auto s = MakeShape(name);
    s->m_shape = SpriteShape::Ring;
    // A thickness of 0 becomes 0.001 and 1.5 becomes 1, so the ring keeps some width within its
    // radius.
    s->m_param = std::clamp(thickness, 0.001f, 1.0f);
    return s;
}

Vector4 Sprite::uv() const {
    if (!m_texture || m_texture->width() == 0 || m_texture->height() == 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(m_texture->width()), h = static_cast<float>(m_texture->height());
    // In a texture 128 wide, x 64 and width 32 give u from 0.5 to 0.75.
    return {m_rect.x / w, m_rect.y / h, (m_rect.x + m_rect.width) / w, (m_rect.y + m_rect.height) / h};
}

void Sprite::Register(const std::string& name, std::shared_ptr<Sprite> sprite) {
    if (sprite && sprite->m_name.empty()) sprite->m_name = name;
    // Replaces any earlier entry. A null sprite is stored too, and Find then returns null without
    // asking BakedArt.
    Registry()[name] = std::move(sprite);
}

std::shared_ptr<Sprite> Sprite::Find(const std::string& name) {
    auto it = Registry().find(name);
    if (it != Registry().end()) return it->second;
    // Baked pictures join the registry the first time something asks for them.
    if (!BakedArt::Has(name)) return nullptr;
    auto sprite = BakedArt::Load(name);
    // A failed load is not stored, so the next Find tries again.
    if (sprite) Registry()[name] = sprite;
    return sprite;
}

std::vector<std::string> Sprite::RegisteredNames() {
    std::vector<std::string> out;
    for (auto& [k, v] : Registry()) out.push_back(k);
    return out;
}

// Drops only the map's references: sprites held elsewhere live on.
void Sprite::ClearRegistry() { Registry().clear(); }

}  // namespace engine
