#pragma once
#include <memory>
#include <string>

#include "engine/render/Pixmap.h"
#include "engine/render/Texture.h"

namespace game {

// A texture from a painted pixmap, with trilinear filtering and the given wrap.
std::shared_ptr<engine::Texture> MakeTexture(const engine::Pixmap& p, const std::string& name, bool repeat = false);

}  // namespace game
