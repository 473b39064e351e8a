#pragma once
#include "engine/core/Delegate.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;

// Drags its content inside the viewport, with inertia after the release and an elastic (or
// clamped) edge. velocity is in UI units per second and can be read (a snapping scroller waits
// for it to drop) or set; the content's position can be set directly at any time.
class ScrollRect : public Component, public IInitializePotentialDragHandler, public IBeginDragHandler,
                   public IDragHandler, public IEndDragHandler, public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // defaults to its own rect
    bool horizontal = true, vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of velocity left after a second
    float scrollSensitivity = 20.0f;
    Delegate1Args<Vector2> onValueChanged;  // normalised position

    Vector2 velocity() const { return m_velocity; }
    void SetVelocity(Vector2 v) { m_velocity = v; }
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    void StopMovement() { m_velocity = Vector2(0.0f); }
    bool isDragging() const { return m_dragging; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;

private:
    RectTransform* ViewRect() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    bool LocalPoint(const PointerEventData& e, Vector2& out) const;
    Vector2 m_velocity{0.0f};
    Vector2 m_pointerStartLocal{0.0f};
    Vector2 m_contentStartPosition{0.0f};
    Vector2 m_prevPosition{0.0f};
    bool m_dragging = false;
};

}  // namespace engine
