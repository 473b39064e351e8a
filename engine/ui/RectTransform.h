#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

// A rectangle laid out in its parent's rectangle: anchors (fractions of the parent), a pivot
// (fraction of itself), a size delta and an anchored position. Position, rotation and scale are the
// object's Transform: the anchored position is read from and written to its local position, so
// moving the transform directly moves the rect too. When the parent's rect changes size (a resize
// of the window), children keep their anchored positions.
class RectTransform : public Component {
public:
    Vector2 anchorMin() const { return m_anchorMin; }
    Vector2 anchorMax() const { return m_anchorMax; }
    Vector2 pivot() const { return m_pivot; }
    Vector2 sizeDelta() const { return m_sizeDelta; }
    Vector2 anchoredPosition() const;
    // The same, for a caller that already has the parent's rect (a layout placing its children).
    Vector2 anchoredPositionIn(const Rect& parentRect) const;
    Vector3 anchoredPosition3D() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    // Like the other setters, keeps the anchored position (so the rect moves around the new pivot).
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 p);
    void SetAnchoredPosition3D(Vector3 p);
    // Offsets of the rect's corners from the anchor corners.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Sets the size along an axis (0 x, 1 y) whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Convenience for builders: anchors, pivot, anchored position and size in one call.
    void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta);
    // Fill the parent (anchors 0..1, zero offsets).
    void Stretch(float inset = 0.0f);

    // The rect in local space: x, y the bottom-left corner relative to the pivot.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;
    RectTransform* parentRect() const;

    Vector3 position() const;
    void SetPosition(const Vector3& p);

private:
    Rect ParentRect() const;
    Vector2 AnchorReference(const Rect& parent) const;
    struct SavedAnchor {
        RectTransform* rt;
        Vector2 anchored;
    };
    static void SaveChildren(const Transform* t, std::vector<SavedAnchor>& out);
    // Runs `mutate` (which changes this rect's size) keeping the children's anchored positions.
    template <class Fn>
    void ChangeRect(Fn&& mutate) {
        std::vector<SavedAnchor> saved;
        SaveChildren(transform(), saved);
        mutate();
        for (auto& s : saved) s.rt->SetAnchoredPosition(s.anchored);
    }

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_sizeDelta{100.0f, 100.0f};

    friend class Canvas;
};

}  // namespace engine
