#pragma once
#include "engine/core/GameObject.h"

namespace engine::demo {

// A showcase of what the renderer draws: a table with a full rack, a HUD panel with Chinese text,
// a radial-filled ring, a slider and buttons. Used by `pool --demo render` and the screenshot test.
inline constexpr int kRenderDemoScene = 90;

struct RenderDemoObjects {
    GameObject* tableCamera = nullptr;
    GameObject* uiCamera = nullptr;
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    GameObject* title = nullptr;
    GameObject* ring = nullptr;
    GameObject* cueBall = nullptr;
    GameObject* eightBall = nullptr;
};

RenderDemoObjects BuildRenderDemo();
void RegisterRenderDemo();
// The demo's last build (empty handles once its scene is gone).
const RenderDemoObjects& LastRenderDemo();

}  // namespace engine::demo
