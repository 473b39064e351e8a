#pragma once
#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

// A directional light shining along its object's forward axis. The renderer uses the first enabled
// one; without any, a soft light from above.
class Light : public Component {
public:
    Color color = Colors::white;
    float intensity = 1.0f;
    Color ambient{0.35f, 0.36f, 0.40f, 1.0f};
    // Light lost per world unit below y = 0 (what sinks into a hole darkens); 0 leaves it lit.
    float depthFade = 0.0f;

    static Light* Main();
};

}  // namespace engine
