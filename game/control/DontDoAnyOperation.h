#pragma once
#include "game/control/IAreaOperation.h"

namespace game {

// The touch area while balls roll or the game is over.
class DontDoAnyOperation : public IAreaOperation {
public:
    void DragBegin(engine::Vector2) override {}
    void Drag(engine::Vector2) override {}
    void DragEnd(engine::Vector2) override {}
    void Click(engine::Vector2) override {}
    void Begin() override {}
    void End() override {}
};

}  // namespace game
