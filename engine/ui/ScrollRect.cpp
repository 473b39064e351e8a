/*
 * Moves the content's anchored position in answer to drags, the wheel and its own velocity.
 * OnBeginDrag records where pointer and content started, OnDrag places the content from that
 * record, and after OnEndDrag LateUpdate springs, coasts or clamps it. CalculateOffset is their
 * shared edge test, and position writes go through SetContentAnchoredPosition, which holds locked
 * axes and raises onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

// One step of a critically damped spring. The factor e approximates exp(-omega * dt) and stays
// between 0 and 1 however long the frame; velocity carries the state from call to call.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // The two tests agree once the step has passed the target, so it lands there and the velocity
    // becomes zero.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0.0f;
    }
    return out;
}

float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // Resistance grows with the pull and the result never exceeds the view's size: a pull of 200
    // in a view of 110 gives 55. The sign is kept.
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

struct Box {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
};

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return gameObject()->GetComponent<RectTransform>();
}

bool ScrollRect::LocalPoint(const PointerEventData& e, Vector2& out) const {
    RectTransform* view = ViewRect();
    // Uses the camera of the press, so the whole drag is measured through the same one.
    return view && RectTransformUtility::ScreenPointToLocalPointInRectangle(view, e.position, e.pressEventCamera(), out);
}

// Returns what must be added to a proposed move so the content leaves no gap at the view's edges.
// The delta is added to view-space coordinates as it is, so the content's parent is taken to share
// the view's scale and rotation.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset(0.0f);
    RectTransform* c = content.Get();
    RectTransform* view = ViewRect();
    if (!c || !view || movementType == MovementType::Unrestricted) return offset;
    const Rect vr = view->rect();
    Box vb{vr.min(), vr.max()};
    // Content corners in the view's local space.
    Box cb{Vector2(1e30f), Vector2(-1e30f)};
    for (const Vector3& w : c->GetWorldCorners()) {
        const Vector2 p(view->transform()->InverseTransformPoint(w));
        cb.min = glm::min(cb.min, p);
        cb.max = glm::max(cb.max, p);
    }
    // Content smaller than the view acts as if it filled it, placed by its pivot.
    const Vector2 excess = vb.size() - cb.size();
    for (int a = 0; a < 2; ++a)
        if (excess[a] > 0) {
            // Grows the box to the view's size around the pivot: content from 60 to 100 in a view
            // from 0 to 100 with pivot 1 has centre 80, moved to 50, so the box becomes 0 to 100
            // and needs no correction.
            const float centre = (cb.min[a] + cb.max[a]) * 0.5f - excess[a] * (c->pivot()[a] - 0.5f);
            cb.min[a] = centre - vb.size()[a] * 0.5f;
            cb.max[a] = centre + vb.size()[a] * 0.5f;
        }
    const bool axes[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        const float mn = cb.min[a] + delta[a], mx = cb.max[a] + delta[a];
        // With the view at 0 to 100 and content at -20 to 180, a delta of 50 puts the low edge at
        // 30 and gives -30. The tolerance ignores rounding noise at rest.
        if (mn > vb.min[a] + 0.001f) offset[a] = vb.min[a] - mn;
        else if (mx < vb.max[a] - 0.001f) offset[a] = vb.max[a] - mx;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vector2 cur = c->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    // Compared after the locked axes are restored, so a move along those alone raises no event.
    // Listeners are called once the new position is in place.
    if (p != cur) {
        c->SetAnchoredPosition(p);
        onValueChanged.Invoke(normalizedPosition());
    }
}

// Drops the old coasting speed, which LateUpdate would otherwise blend into the speed of the new
// drag.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { m_velocity = Vector2(0.0f); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* c = content.Get();
    // From the press, not from where the drag threshold was crossed, so the content stays under the finger.
    PointerEventData atPress = e;
    atPress.position = e.pressPosition;
    if (!c || !LocalPoint(atPress, m_pointerStartLocal)) return;
    m_contentStartPosition = c->anchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!m_dragging || !c) return;
    Vector2 local;
    if (!LocalPoint(e, local)) return;
    // Placed from the start of the drag rather than step by step, so errors do not add up.
    Vector2 pos = m_contentStartPosition + (local - m_pointerStartLocal);
    // The delta is relative to the current position because CalculateOffset measures the content
    // where it is now.
    const Vector2 offset = CalculateOffset(pos - c->anchoredPosition());
    pos += offset;
    // The offset has already brought the content back to the edge; subtracting the damped pull
    // lets it out again by a smaller amount.
    if (movementType == MovementType::Elastic) {
        const Rect vr = ViewRect()->rect();
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, vr.width);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, vr.height);
    }
    SetContentAnchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) { m_dragging = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!c) return;
    // Wheel up shows what is above: the content moves down.
    const Vector2 d(horizontal ? e.scrollDelta.x : 0.0f, vertical ? -e.scrollDelta.y : 0.0f);
    Vector2 pos = c->anchoredPosition() + d * scrollSensitivity;
    // Only Clamped is limited here; Elastic may pass the edge and is sprung back in LateUpdate.
    if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - c->anchoredPosition());
    SetContentAnchoredPosition(pos);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    // Unscaled time keeps scrolling independent of the game's time scale. The check below also
    // guards the division by dt.
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    const Vector2 offset = CalculateOffset(Vector2(0.0f));
    if (!m_dragging && (offset != Vector2(0.0f) || m_velocity != Vector2(0.0f))) {
        Vector2 pos = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0) {
                float v = m_velocity[a];
                // The spring's target is the edge itself and takes precedence over inertia.
                // Zeroing a small velocity does not end it, as a remaining offset starts it again
                // next frame.
                pos[a] = SmoothDamp(pos[a], pos[a] + offset[a], v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
                m_velocity[a] = v;
            } else if (inertia) {
                // The power makes the decay independent of frame rate: at 0.135, a speed of 100
                // falls to 13.5 after a second however many frames that takes.
                m_velocity[a] *= std::pow(decelerationRate, dt);
                if (std::fabs(m_velocity[a]) < 1) m_velocity[a] = 0;
                pos[a] += m_velocity[a] * dt;
            } else {
                m_velocity[a] = 0;
            }
        }
        if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - c->anchoredPosition());
        SetContentAnchoredPosition(pos);
    }
    if (m_dragging && inertia) {
        const Vector2 newVelocity = (c->anchoredPosition() - m_prevPosition) / dt;
        // Smooths the release speed over several frames: at dt = 0.02 a fifth of the newest speed
        // is mixed in.
        m_velocity = glm::mix(m_velocity, newVelocity, std::min(1.0f, dt * 10));
    }
    // Updated outside drags too, so the first dragged frame does not count earlier movement.
    m_prevPosition = c->anchoredPosition();
}

// 0 means the low edges of content and view meet, 1 the high edges. Content from -50 to 150 in a
// view from 0 to 100 has range 100 and gives 0.5. Content that fits has no range and reports only
// 0 or 1.
Vector2 ScrollRect::normalizedPosition() const {
    RectTransform* c = content.Get();
    RectTransform* view = ViewRect();
    if (!c || !view) return Vector2(0.0f);
    const Rect vr = view->rect();
    Box cb{Vector2(1e30f), Vector2(-1e30f)};
    for (const Vector3& w : c->GetWorldCorners()) {
        const Vector2 p(view->transform()->InverseTransformPoint(w));
        cb.min = glm::min(cb.min, p);
        cb.max = glm::max(cb.max, p);
    }
    Vector2 out(0.0f);
    for (int a = 0; a < 2; ++a) {
        const float range = cb.size()[a] - vr.size()[a];
        if (range <= 0) out[a] = cb.min[a] > vr.min()[a] ? 1.0f : 0.0f;
        else out[a] = (vr.min()[a] - cb.min[a]) / range;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
    RectTransform* c = content.Get();
    RectTransform* view = ViewRect();
    if (!c || !view) return;
    const Vector2 cur = normalizedPosition();
    const Rect vr = view->rect();
    Box cb{Vector2(1e30f), Vector2(-1e30f)};
    for (const Vector3& w : c->GetWorldCorners()) {
        const Vector2 p(view->transform()->InverseTransformPoint(w));
        cb.min = glm::min(cb.min, p);
        cb.max = glm::max(cb.max, p);
    }
    Vector2 pos = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
        const float range = cb.size()[a] - vr.size()[a];
        // The content moves against the value: from 0.5 to 1 with range 100 it shifts by -50. Axes
        // where it fits stay put, and n is not clamped.
        if (range > 0) pos[a] -= (n[a] - cur[a]) * range;
    }
    SetContentAnchoredPosition(pos);
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition(Vector2(x, normalizedPosition().y)); }

}  // namespace engine
