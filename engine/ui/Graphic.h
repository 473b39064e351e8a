#pragma once
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/UIVertex.h"

namespace engine {

class Canvas;
class RectTransform;

// Base of what a canvas draws (Image, Text). Draw order is the order of the hierarchy: later
// siblings and children on top. raycastTarget = false lets pointer events fall through it.
class Graphic : public Component {
public:
    Color color = Colors::white;
    bool raycastTarget = true;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // Appends its quads in world space, with `alpha` from canvas groups already multiplied in.
    virtual void PopulateMesh(UIMesh& mesh, float alpha) = 0;
    // Whether a point of its rect (local units, relative to the pivot) takes the pointer.
    virtual bool RaycastLocal(Vector2 localPoint) const;

    void Awake() override;
};

}  // namespace engine
