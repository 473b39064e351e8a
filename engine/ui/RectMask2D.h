#pragma once
#include "engine/core/Component.h"

namespace engine {

// Clips the drawing and the pointer hits of everything under it to its rect (axis-aligned on
// screen).
class RectMask2D : public Component {};

}  // namespace engine
