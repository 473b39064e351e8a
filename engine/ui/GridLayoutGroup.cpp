/*
 * Places active children in a grid by pinning anchors and pivot to one top corner and offsetting
 * each by whole cell steps.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::Arrange() {
    RectTransform* self = gameObject()->GetComponent<RectTransform>();
    if (!self) return;
    const Rect box = self->rect();  // the children's parent rect, worked out once
    const float width = box.width;
    const float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
    // The last cell needs no spacing after it, so one is added to the width: with 32 pixel cells
    // and 4 spacing, 140 fits four and 139 three. A narrower rect still gets one column.
    const int perRow = std::max(1, static_cast<int>(std::floor((width + spacing.x) / stepX)));
    const bool right = startCorner == Corner::UpperRight;
    const Vector2 corner(right ? 1.0f : 0.0f, 1.0f);
    int k = 0;
    for (Transform* child : transform()->children()) {
        if (!child->gameObject()->activeSelf()) continue;
        auto* rt = child->gameObject()->GetComponent<RectTransform>();
        if (!rt) continue;
        const int col = k % perRow, row = k / perRow;
        const Vector2 at((right ? -1.0f : 1.0f) * col * stepX, -row * stepY);
        // Counts placed children only, so skipped ones leave no gap.
        ++k;
        // Runs every frame: a child already in its cell is left alone.
        if (rt->anchorMin() == corner && rt->anchorMax() == corner && rt->pivot() == corner &&
            rt->anchoredPositionIn(box) == at && rt->sizeDelta() == cellSize)
            continue;
        rt->Set(corner, corner, corner, at, cellSize);
    }
}

}  // namespace engine
