#pragma once
#include "engine/render/Sprite.h"
#include "engine/render/UIVertex.h"

namespace engine {

// Appends one quad of a rect-local rectangle (`quad`) mapped through `toWorld`. `rectCentre` is the
// centre of the whole graphic, against which shapes and fills are evaluated.
void AddUIQuad(UIMesh& mesh, const Texture* texture, const Matrix4& toWorld, const Rect& quad, Vector4 uv, Color top,
               Color bottom, Vector4 shape, Vector4 fill, Vector2 rectCentre);

}  // namespace engine
