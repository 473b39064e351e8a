#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/WorldLocal.h"
#include "game/control/IAreaOperation.h"

namespace game {

class Constraint;
class WhiteBall;

// Ball in hand: the cue ball follows the finger's movement inside its Constraint box; a tap on a
// free spot confirms the placement and returns the game to aiming. The ball is carried as if held
// where the finger pressed: the spot of the table under the press stays under the finger, so a
// ball picked up by its middle sits under the pointer wherever the box lets it go.
class DragOperation : public IAreaOperation {
public:
    explicit DragOperation(WhiteBall* cueBall);

    engine::Vector3 ballDelta{0.0f};
    engine::Handle<WhiteBall> cueBall;
    engine::Handle<Constraint> constraint;
    engine::Vector2 prevScreenPosition{0.0f};
    // Where the drag took hold: the ball's position and the pressed point, in world units.
    engine::Vector3 grabBall{0.0f}, grabPoint{0.0f};
    float y = 0.0f;
    bool droppable = true;
    // A confirming tap this near the cue ball (pixels) is on the ball: it places without aiming.
    static constexpr float kAimTapDistance = 40.0f;
    // The tap that confirmed the last placement, when it was away from the ball; the next aiming
    // Begin points the cue there.
    static inline engine::WorldLocal<engine::Vector2> lastPointerPosition{engine::Vector2(0.0f)};  // the current world's

    void DragBegin(engine::Vector2 position) override;
    void Drag(engine::Vector2 position) override;
    void DragEnd(engine::Vector2 position) override;
    void Click(engine::Vector2 position) override;
    void Begin() override;
    void End() override;

    // True when an object ball lies under the screen point.
    bool RayCast(engine::Vector2 screenPoint) const;
};

}  // namespace game
