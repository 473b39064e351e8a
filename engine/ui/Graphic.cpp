/*
 * Gives drawable UI components their rect, their canvas and a default hit test that accepts the
 * whole rect.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() { gameObject()->GetOrAddComponent<RectTransform>(); }

RectTransform* Graphic::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

// Walks up to the root without stopping at the first match, so with nested canvases the outermost
// wins.
Canvas* Graphic::canvas() const {
    Canvas* found = nullptr;
    for (Transform* t = transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

bool Graphic::RaycastLocal(Vector2 p) const {
    RectTransform* rt = rectTransform();
    return rt && rt->rect().Contains(p);
}

}  // namespace engine
