#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// The table's single light; shadows lean away from where it stands.
class LightSource : public engine::Component {
public:
    static inline engine::Vector3 Position{0.0f, 10.0f, 0.0f};
    void Start() override { Position = transform()->position(); }
};

}  // namespace game
