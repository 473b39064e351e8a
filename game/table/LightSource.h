#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WorldLocal.h"

namespace game {

// The table's single light; shadows lean away from where it stands.
class LightSource : public engine::Component {
public:
    static inline engine::WorldLocal<engine::Vector3> Position{engine::Vector3(0.0f, 10.0f, 0.0f)};  // this world's light
    void Start() override { Position = transform()->position(); }
};

}  // namespace game
