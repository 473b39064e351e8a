#pragma once
#include "engine/core/Delegate.h"
#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A value between minValue and maxValue set by pressing or dragging along it. The fill rect's
// anchors and the handle rect's anchors follow the value along the direction.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0.0f, maxValue = 1.0f;
    bool wholeNumbers = false;
    Delegate1Args<float> onValueChanged;

    float value() const { return m_value; }
    void SetValue(float v);                    // raises onValueChanged when it changes
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void Start() override;

private:
    void UpdateVisuals();
    void UpdateFromPointer(PointerEventData& e);
    float ClampValue(float v) const;
    float m_value = 0.0f;
};

}  // namespace engine
