/*
 * Derives a rect from the parent's rect, the anchors, the pivot and the size delta, and converts
 * between anchored and local position. Only the local position is stored, so the anchored one
 * shifts whenever its reference point does. Setters that move that point read the anchored
 * position first, change the fields inside ChangeRect, which puts the children back, and then
 * write the position again.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// Looks at the direct parent only; a plain Transform in between cuts the rect off from those
// higher up.
RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
    if (RectTransform* p = parentRect()) return p->rect();
    return {};
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    // The reference is the point between the anchors at the pivot's fraction: anchors 0.2 and 0.6
    // with pivot 0.5 give 0.4, which in a parent spanning -50 to 50 is -10.
    const Vector2 a = m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot;
    return parent.min() + a * parent.size();
}

// Nothing is cached: each call recurses up through the parent rects. With a parent 400 wide,
// anchors 0.25 to 0.75 and a size delta of -20, the width is 180, and a centred pivot puts x at
// -90.
Rect RectTransform::rect() const {
    const Rect p = ParentRect();
    const Vector2 size = p.size() * (m_anchorMax - m_anchorMin) + m_sizeDelta;
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::anchoredPosition() const { return anchoredPositionIn(ParentRect()); }

Vector2 RectTransform::anchoredPositionIn(const Rect& parentRect) const {
    return Vector2(transform()->localPosition()) - AnchorReference(parentRect);
}

Vector3 RectTransform::anchoredPosition3D() const {
    const Vector2 a = anchoredPosition();
    return {a.x, a.y, transform()->localPosition().z};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    const Vector2 ref = AnchorReference(ParentRect());
    const float z = transform()->localPosition().z;
    transform()->SetLocalPosition(Vector3(ref + p, z));
}

void RectTransform::SetAnchoredPosition3D(Vector3 p) {
    const Vector2 ref = AnchorReference(ParentRect());
    transform()->SetLocalPosition(Vector3(ref.x + p.x, ref.y + p.y, p.z));
}

// Must run before the rect changes, because afterwards the same local positions would give other
// anchored ones. A child anchored to the right edge of a centred parent has its reference at 50
// for width 100 and at 100 for width 200, so restoring it moves it by 50. Children without a
// RectTransform are skipped with all below them.
void RectTransform::SaveChildren(const Transform* t, std::vector<SavedAnchor>& out) {
    for (Transform* c : t->children()) {
        RectTransform* rt = c->gameObject()->GetComponent<RectTransform>();
        if (!rt) continue;
        out.push_back({rt, rt->anchoredPosition()});
        // A child's size follows ours only when it stretches; then its own children move too.
        if (rt->anchorMin() != rt->anchorMax()) SaveChildren(c, out);
    }
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // Read before the anchors change, since the reference point depends on them.
    const Vector2 ap = anchoredPosition();
    ChangeRect([&] { m_anchorMin = v; });
    SetAnchoredPosition(ap);
}

void RectTransform::SetAnchorMax(Vector2 v) {
    const Vector2 ap = anchoredPosition();
    ChangeRect([&] { m_anchorMax = v; });
    SetAnchoredPosition(ap);
}

void RectTransform::SetAnchors(Vector2 mn, Vector2 mx) {
    const Vector2 ap = anchoredPosition();
    // Both anchors change in one step, so the children are saved and restored once.
    ChangeRect([&] {
        m_anchorMin = mn;
        m_anchorMax = mx;
    });
    SetAnchoredPosition(ap);
}

void RectTransform::SetPivot(Vector2 v) {
    const Vector2 ap = anchoredPosition();
    ChangeRect([&] { m_pivot = v; });
    SetAnchoredPosition(ap);
}

void RectTransform::SetSizeDelta(Vector2 v) {
    // The anchor reference does not depend on the size delta, so the position needs no rewrite and
    // the rect grows around its pivot.
    ChangeRect([&] { m_sizeDelta = v; });
}

Vector2 RectTransform::offsetMin() const {
    const Rect p = ParentRect();
    const Rect r = rect();
    // The corner is in the parent's space and leaves out this object's own rotation and scale.
    // offsetMax minus offsetMin equals the size delta.
    const Vector2 rectMin = Vector2(transform()->localPosition()) + r.min();
    return rectMin - (p.min() + m_anchorMin * p.size());
}

Vector2 RectTransform::offsetMax() const {
    const Rect p = ParentRect();
    const Rect r = rect();
    const Vector2 rectMax = Vector2(transform()->localPosition()) + r.max();
    return rectMax - (p.min() + m_anchorMax * p.size());
}

void RectTransform::SetOffsetMin(Vector2 v) {
    const Rect p = ParentRect();
    const Vector2 rectMin = p.min() + m_anchorMin * p.size() + v;
    // The opposite corner is computed from the old state, before ChangeRect, so it stays put while
    // this one moves.
    const Vector2 rectMax = p.min() + m_anchorMax * p.size() + offsetMax();
    const Vector2 size = rectMax - rectMin;
    const float z = transform()->localPosition().z;
    // The size delta is what remains of the size after the share the anchors already give.
    ChangeRect([&] { m_sizeDelta = size - p.size() * (m_anchorMax - m_anchorMin); });
    transform()->SetLocalPosition(Vector3(rectMin + size * m_pivot, z));
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Rect p = ParentRect();
    const Vector2 rectMin = p.min() + m_anchorMin * p.size() + offsetMin();
    const Vector2 rectMax = p.min() + m_anchorMax * p.size() + v;
    const Vector2 size = rectMax - rectMin;
    const float z = transform()->localPosition().z;
    ChangeRect([&] { m_sizeDelta = size - p.size() * (m_anchorMax - m_anchorMin); });
    // The local position is where the pivot lies, so it has to follow the new corner and size.
    transform()->SetLocalPosition(Vector3(rectMin + size * m_pivot, z));
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Rect p = ParentRect();
    Vector2 sd = m_sizeDelta;
    const int a = axis == 0 ? 0 : 1;
    // With anchors 0 to 1 in a parent 400 wide, a size of 300 gives a delta of -100.
    sd[a] = size - p.size()[a] * (m_anchorMax[a] - m_anchorMin[a]);
    SetSizeDelta(sd);
}

void RectTransform::Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPos, Vector2 sizeDelta) {
    ChangeRect([&] {
        m_anchorMin = anchorMin;
        m_anchorMax = anchorMax;
        m_pivot = pivot;
        m_sizeDelta = sizeDelta;
    });
    // Comes last because the reference point uses the new anchors and pivot.
    SetAnchoredPosition(anchoredPos);
}

void RectTransform::Stretch(float inset) {
    // An inset of 10 makes the rect 20 smaller on each axis, and centring leaves 10 on every side.
    Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.x, r.y, 0), Vector3(r.x, r.y + r.height, 0), Vector3(r.x + r.width, r.y + r.height, 0),
            Vector3(r.x + r.width, r.y, 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto c = GetLocalCorners();
    const Matrix4 m = transform()->localToWorldMatrix();
    for (auto& p : c) p = Vector3(m * Vector4(p, 1.0f));
    return c;
}

Vector3 RectTransform::position() const { return transform()->position(); }
void RectTransform::SetPosition(const Vector3& p) { transform()->SetPosition(p); }

}  // namespace engine
