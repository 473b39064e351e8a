#pragma once
#include "engine/core/GameObject.h"

namespace demo {

using engine::GameObject;

// A showcase of what the renderer draws: a table with a full rack in the game's art, a HUD panel
// with Chinese text, a radial-filled ring, a slider and buttons. Drawn by the screenshot test and
// the render benchmarks.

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

}  // namespace demo
