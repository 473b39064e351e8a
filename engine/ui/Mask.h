#pragma once
#include "engine/core/Component.h"

namespace engine {

// Like RectMask2D, clipping to the rect of its object; the object's own graphic is drawn unless
// showMaskGraphic is false.
class Mask : public Component {
public:
    bool showMaskGraphic = true;
};

}  // namespace engine
