/*
 * Keeps one number inside a range and mirrors it in the anchors of the fill and handle rects. A
 * press or drag becomes a fraction along the axis and goes through SetNormalizedValue into
 * SetValue, so pointer input obeys the same clamping and change event as a call from code. Start
 * and SetValueWithoutNotify also clamp and redraw, but raise no event.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

float Slider::ClampValue(float v) const {
    // Sorting the ends lets a range such as min 10, max 0 still clamp to 0..10.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValueWithoutNotify(float v) {
    m_value = ClampValue(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    const float nv = ClampValue(v);
    // Compared after clamping, so dragging past an end or within one whole step raises no event.
    // The visuals are still refreshed, as the range or direction may have changed.
    if (nv == m_value) {
        UpdateVisuals();
        return;
    }
    m_value = nv;
    UpdateVisuals();
    onValueChanged.Invoke(m_value);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return Mathf::InverseLerp(minValue, maxValue, m_value);
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(minValue, maxValue, t)); }

void Slider::Start() {
    m_value = ClampValue(m_value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
    const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 mn(0.0f), mx(1.0f);
        // RightToLeft at t = 0.25 anchors the fill from 0.75 to 1.
        if (reverse) mn[axis] = 1.0f - t;
        else mx[axis] = t;
        fill->SetAnchors(mn, mx);
        fill->SetSizeDelta(Vector2(0.0f));
        fill->SetAnchoredPosition(Vector2(0.0f));
    }
    if (RectTransform* h = handleRect.Get()) {
        // The handle sits at the value along the axis and keeps its own size and cross-axis anchors.
        Vector2 mn = h->anchorMin(), mx = h->anchorMax();
        const float at = reverse ? 1.0f - t : t;
        mn[axis] = mx[axis] = at;
        h->SetAnchors(mn, mx);
        Vector2 ap = h->anchoredPosition();
        ap[axis] = 0.0f;
        h->SetAnchoredPosition(ap);
    }
}

void Slider::UpdateFromPointer(PointerEventData& e) {
    RectTransform* area = nullptr;
    // The fill's anchors are fractions of its parent, so measuring the pointer in that same rect
    // keeps the fill's edge under it.
    if (RectTransform* fill = fillRect.Get()) area = fill->parentRect();
    if (!area) area = gameObject()->GetComponent<RectTransform>();
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, e.pressEventCamera(), local)) return;
    const Rect r = area->rect();
    const int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
    const float len = axis == 0 ? r.width : r.height;
    if (len <= 0) return;
    float t = ((axis == 0 ? local.x - r.x : local.y - r.y)) / len;
    t = Mathf::Clamp01(t);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) UpdateFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) UpdateFromPointer(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData&) {}

}  // namespace engine
