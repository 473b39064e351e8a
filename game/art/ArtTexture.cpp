/*
 * Creates the texture first and then sets its sampling state; the repeat flag chooses between
 * tiling and clamped edges.
 */
#include "game/art/ArtTexture.h"

namespace game {

std::shared_ptr<engine::Texture> MakeTexture(const engine::Pixmap& p, const std::string& name, bool repeat) {
    auto t = engine::Texture::Create(p, name);
    t->filterMode = engine::FilterMode::Trilinear;
    t->wrapMode = repeat ? engine::TextureWrapMode::Repeat : engine::TextureWrapMode::Clamp;
    return t;
}

}  // namespace game
