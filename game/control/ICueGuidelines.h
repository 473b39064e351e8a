#pragma once
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace game {

// What the cue tells the aim guide lines each frame; the HUD's guide lines implement it.
class ICueGuidelines {
public:
    virtual ~ICueGuidelines() = default;
    virtual void GuidePointerAt(const engine::Vector3& hitPoint, engine::Transform* hitTrans,
                                const engine::Vector3& hitNormal, const engine::Vector3& fireDir) = 0;
    virtual void Forbidden() = 0;
    virtual void Allow() = 0;
    virtual engine::Vector3 GetPointerDirection() const = 0;
    virtual void SetActive(bool active) = 0;
};

}  // namespace game
