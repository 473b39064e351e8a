#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Lays its active children out in cells of one size, row by row, from one top corner of its
// rect; a row ends where the next cell would leave the rect. Children that are switched off
// leave no gap. Runs after every frame's updates.
class GridLayoutGroup : public Component {
public:
    enum class Corner { UpperLeft, UpperRight };
    Vector2 cellSize{32.0f, 32.0f};
    Vector2 spacing{4.0f, 4.0f};
    Corner startCorner = Corner::UpperLeft;

    void LateUpdate() override { Arrange(); }
    // Places the children now.
    void Arrange();
};

}  // namespace engine
