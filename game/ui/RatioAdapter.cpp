#include "game/ui/RatioAdapter.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace game {

using engine::Vector3;

RatioAdapter::Fit RatioAdapter::FitFor(float ratio) {
    if (ratio <= 1.45f) return {4.5f, {3.57f, 8.33f, 3.32f}, true};
    if (ratio <= 1.55f) return {4.15f, {3.23f, 8.33f, 3.49f}, true};
    if (ratio <= 1.65f) return {4.1f, {3.53f, 8.33f, 3.19f}, false};
    if (ratio <= 1.7f) return {3.92f, {3.52f, 8.33f, 3.13f}, false};
    return {3.84f, {3.54f, 8.33f, 3.11f}, false};
}

void RatioAdapter::Awake() {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    Apply(h > 0 ? w / h : m_DefaultRatio);
}

void RatioAdapter::Apply(float ratio) {
    const Fit fit = FitFor(ratio);
    if (auto* cam = GetComponent<engine::Camera>()) cam->orthographicSize = fit.size;
    transform()->SetLocalPosition(fit.cameraLocal);
    if (engine::Transform* rack = m_StorageRack.Get()) {
        const Vector3 e = rack->localEulerAngles();
        if (fit.rackOnTop) {
            rack->SetLocalPosition({-2.202f, -3.27f, 3.202f});
            rack->SetLocalEulerAngles({e.x, 95.53929f, e.z});
        } else {
            rack->SetLocalPosition({5.725f, -3.271f, -0.354f});
            rack->SetLocalEulerAngles({e.x, 185.7989f, e.z});
        }
    }
}

}  // namespace game
