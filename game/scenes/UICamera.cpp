/*
 * Makes the camera for UI canvases, set far back on z so its view stays apart from the scene
 * around the origin.
 */
#include "game/scenes/UICamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "game/core/CameraRoles.h"

namespace game {

engine::Camera* BuildUICamera(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition({0, 0, -1000});
    auto* cam = go->AddComponent<engine::Camera>();
    cam->role = CameraRoles::UI;
    cam->orthographic = true;
    // Half the visible height, hence 360 for 720 units.
    cam->orthographicSize = 360.0f;
    cam->nearClipPlane = 0.3f;
    cam->farClipPlane = 300.0f;
    cam->cullingMask = 1 << engine::LayerMask::NameToLayer("UI");
    return cam;
}

}  // namespace game
