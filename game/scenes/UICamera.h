#pragma once
#include <string>

namespace engine {
class Camera;
}

namespace game {

// The orthographic camera every screen's canvas is drawn with: 720 units tall, looking at the UI
// layer only, in the UI role. The caller sets how it clears and its depth.
engine::Camera* BuildUICamera(const std::string& name);

}  // namespace game
