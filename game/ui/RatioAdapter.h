#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace game {

// Fits the orthographic table camera to the screen's shape and moves the storage rack to the side
// or the top, wherever the screen leaves room.
class RatioAdapter : public engine::Component {
public:
    struct Fit {
        float size;
        engine::Vector3 cameraLocal;
        bool rackOnTop;
    };
    static Fit FitFor(float ratio);

    engine::Handle<engine::Transform> m_StorageRack;
    // Width / height used when no window exists (the headless tools).
    float m_DefaultRatio = 16.0f / 9.0f;

    void Awake() override;
    void Apply(float ratio);
};

}  // namespace game
