#pragma once
#include "engine/core/Math.h"

namespace game {

// What the touch area does with the pointer in one rule-engine state: aiming, moving the cue ball,
// or nothing. Positions are screen pixels.
class IAreaOperation {
public:
    virtual ~IAreaOperation() = default;
    virtual void DragBegin(engine::Vector2 position) = 0;
    virtual void Drag(engine::Vector2 position) = 0;
    virtual void DragEnd(engine::Vector2 position) = 0;
    virtual void Click(engine::Vector2 position) = 0;
    virtual void Begin() = 0;
    virtual void End() = 0;
};

}  // namespace game
