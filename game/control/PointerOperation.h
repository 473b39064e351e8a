#pragma once
#include "engine/core/Math.h"
#include "game/control/IAreaOperation.h"

namespace game {

class PoolBall;

// Aiming: dragging around the cue ball turns the cue, a tap points it at the tapped spot.
// The computer opponent and the tutorials use the Pointer* entry points directly.
class PointerOperation : public IAreaOperation {
public:
    engine::Vector2 poolBallsp{0.0f};   // the cue ball on screen, taken at drag begin
    engine::Vector2 lastTouchsp{0.0f};  // reference of the next rotation step; (0, 0) = none

    void DragBegin(engine::Vector2 position) override;
    void Drag(engine::Vector2 position) override;
    void DragEnd(engine::Vector2 position) override;
    void Click(engine::Vector2 position) override;
    void Begin() override;
    void End() override;

    // Screen point (pixels, z ignored).
    void PointerAt(const engine::Vector3& screenPoint);
    void PointerAtWorld(const engine::Vector3& worldPoint);
    void PointerAtAngle(float angle, bool anticlockwise);
    // The signed turn PointerAtWorld would make, without turning.
    float GetRotationAngleAtWorld(const engine::Vector3& worldPoint) const;

    // The ball on the table nearest the cue ball that the player on turn may hit first: one of
    // their group, the black once the group is cleared, any but the black on an open table; any
    // ball outside eight-ball. Null when there is none.
    static PoolBall* NearestLegalBall();
    // The aim a turn starts with: at that ball. False when there is none (the aim stays).
    static bool AimAtNearestLegalBall();

private:
    // The turn towards a screen point: unsigned angle and its direction.
    bool AngleTo(const engine::Vector3& screenPoint, float& angle, bool& anticlockwise) const;
};

}  // namespace game
