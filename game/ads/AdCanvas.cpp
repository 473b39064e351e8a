/*
 * Builds the adverts' overlay canvas when a world first asks for it and returns that same root
 * afterwards. The world-local handle is the only memory of it: whenever it yields no object, the
 * next call builds a new canvas.
 */
#include "game/ads/AdCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
engine::WorldLocal<engine::Handle<engine::GameObject>> g_canvas;
}

engine::Transform* AdCanvas::Root() {
    if (engine::GameObject* go = g_canvas.Get()) return go->transform();
    engine::GameObject* go = engine::GameObject::Create("AdCanvas");
    go->SetLayer(engine::LayerMask::NameToLayer("UI"));
    go->AddComponent<engine::RectTransform>();
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = kSortingOrder;
    canvas->matchWidthOrHeight = 1.0f;
    canvas->UpdateLayout();
    engine::DontDestroyOnLoad(go);
    // Stored last; without this each call to Root would build another canvas.
    g_canvas = go;
    return go->transform();
}

}  // namespace game
