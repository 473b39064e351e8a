#pragma once
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

// One prize picture of the activity's prize window.
class UIActivityPrize : public engine::Component {
public:
    static constexpr int CUE_PICTURE = 100;  // pictures the cue that comes with the last prize
    int itemId = 0;
    engine::Text* txtCount = nullptr;
};

}  // namespace game
