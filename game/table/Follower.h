#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace game {

// Keeps its world rotation and trails a reference object at an offset (a ball's reflected light
// and silhouette, which must not spin with the ball).
class Follower : public engine::Component {
public:
    void Awake() override;
    void LateUpdate() override;
    void Close();
    void Open();
    void SetRefObject(engine::Transform* ref) { m_RefObject = ref; }
    void SetOffset(const engine::Vector3& offset) { m_Offset = offset; }

    bool m_DisableAtAwake = false;
    engine::Vector3 m_Offset{0.0f};

private:
    engine::Handle<engine::Transform> m_RefObject;
    engine::Quaternion m_Rotation{1, 0, 0, 0};
};

}  // namespace game
