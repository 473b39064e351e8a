/*
 * Builds a shared material from colour, texture and lit flag; other fields keep their defaults.
 */
#include "engine/render/Material.h"

namespace engine {

std::shared_ptr<Material> Material::Create(Color color, std::shared_ptr<Texture> texture, bool lit) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->mainTexture = std::move(texture);
    m->lit = lit;
    return m;
}

}  // namespace engine
