/*
 * Turns the cue from touches while the player aims, working in screen space around the cue ball. A
 * drag rotates the cue by the angle the finger sweeps about the ball, while a tap measures the
 * angle from the present aim to the tapped point and closes it in one turn. World points are
 * projected to the screen and take the tap's path. The static part picks the nearest ball that may
 * be hit first and aims at it; the turn start and the end of ball in hand both use it.
 */
#include "game/control/PointerOperation.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "game/control/CueAndGuidelines.h"
#include "game/control/DragOperation.h"
#include "game/control/FireSlider.h"
#include "game/control/PoolCue.h"
#include "game/control/ShotControls.h"
#include "game/rules/BattleHooks.h"
#include "game/table/GameManager.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"
#include "game/table/WhiteBall.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {

// With y pointing up the screen, the sign is positive when b lies anticlockwise of a, and negative
// when it lies clockwise.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Degrees between two screen vectors; NaN for a zero-length one. Rounding can push the dot of
// two opposite unit vectors past -1, so it is clamped (a NaN stays NaN).
float AngleDeg(Vector2 a, Vector2 b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

// The aim on screen: what the guide lines last drew, else the cue's forward projected.
Vector2 AimOnScreen() {
    if (CueAndGuidelines* lines = ShotControls::Current().cueAndLines.Get()) {
        const Vector3 d = lines->GetPointerDirection();
        if (d.x != 0.0f || d.y != 0.0f) return Vector2(d.x, d.y);
    }
    Pools* pools = Pools::Instance();
    PoolCue* cue = Pools::CurrentCue();
    engine::Camera* cam = pools ? pools->SceneCamera() : nullptr;
    // A zero vector makes the angle NaN, which PointerAtAngle ignores, so a missing cue or camera
    // leaves the aim alone.
    if (!cue || !cam) return Vector2(0.0f);
    const Vector3 o = cue->transform()->position();
    const Vector3 a = cam->WorldToScreenPoint(o), b = cam->WorldToScreenPoint(o + cue->transform()->forward());
    return Vector2(b.x - a.x, b.y - a.y);
}

}  // namespace

void PointerOperation::DragBegin(Vector2 position) {
    // The ball's screen position is taken once per drag and serves as the pivot for all its moves.
    if (WhiteBall* ball = Pools::CurrentCueBall()) {
        const Vector3 s = ball->GetScreenPosition();
        poolBallsp = Vector2(s.x, s.y);
    }
    lastTouchsp = position;
}

void PointerOperation::Drag(Vector2 position) {
    // A zero reference counts as unset: the first move then only stores its position and turns
    // nothing.
    if (lastTouchsp == Vector2(0.0f)) {
        lastTouchsp = position;
        return;
    }
    const Vector2 a = lastTouchsp - poolBallsp, b = position - poolBallsp;
    const float angle = AngleDeg(a, b);
    // Tiny moves accumulate against the old reference until they make a measurable angle.
    if (!std::isfinite(angle) || angle == 0.0f) return;
    // Within 100 pixels of the ball the cue turns by the full swept angle; farther out the turn
    // shrinks with distance, giving finer control. A sweep of 2 degrees at 400 pixels turns the
    // cue by 0.5.
    const float turn = angle * 100.0f / std::max(glm::length(b), 100.0f);
    // Positive rotation is clockwise on screen, so a clockwise sweep gives a positive turn.
    if (PoolCue* cue = Pools::CurrentCue()) cue->Rotate(Cross(a, b) < 0.0f ? turn : -turn);
    lastTouchsp = position;
}

void PointerOperation::DragEnd(Vector2) {}

void PointerOperation::Click(Vector2 position) { PointerAt(Vector3(position, 0.0f)); }

// Gives the unsigned angle between the aim and the point as seen from the cue ball, with the
// direction apart. False means there is no cue ball, and the outputs are then untouched.
bool PointerOperation::AngleTo(const Vector3& screenPoint, float& angle, bool& anticlockwise) const {
    WhiteBall* ball = Pools::CurrentCueBall();
    if (!ball) return false;
    const Vector3 s = ball->GetScreenPosition();
    const Vector2 v(screenPoint.x - s.x, screenPoint.y - s.y);
    const Vector2 d = AimOnScreen();
    angle = AngleDeg(v, d);
    // The cross product runs from the target to the aim. With the aim at (1, 0) and the target at
    // (0, 1) it is -1, so the cue must turn anticlockwise.
    anticlockwise = Cross(v, d) < 0.0f;
    return true;
}

void PointerOperation::PointerAt(const Vector3& screenPoint) {
    float angle = 0.0f;
    bool anticlockwise = false;
    if (AngleTo(screenPoint, angle, anticlockwise)) PointerAtAngle(angle, anticlockwise);
}

void PointerOperation::PointerAtWorld(const Vector3& worldPoint) {
    Pools* pools = Pools::Instance();
    engine::Camera* cam = pools ? pools->SceneCamera() : nullptr;
    if (cam) PointerAt(cam->WorldToScreenPoint(worldPoint));
}

void PointerOperation::PointerAtAngle(float angle, bool anticlockwise) {
    if (!std::isfinite(angle)) return;
    if (PoolCue* cue = Pools::CurrentCue()) cue->Rotate(anticlockwise ? -angle : angle);
}

// Measures without turning the cue. The sign is the one Rotate takes, negative for anticlockwise;
// without a camera or cue ball the result is 0.
float PointerOperation::GetRotationAngleAtWorld(const Vector3& worldPoint) const {
    Pools* pools = Pools::Instance();
    engine::Camera* cam = pools ? pools->SceneCamera() : nullptr;
    float angle = 0.0f;
    bool anticlockwise = false;
    if (!cam || !AngleTo(cam->WorldToScreenPoint(worldPoint), angle, anticlockwise)) return 0.0f;
    return anticlockwise ? -angle : angle;
}

PoolBall* PointerOperation::NearestLegalBall() {
    Pools* pools = Pools::Instance();
    WhiteBall* cue = pools ? pools->CueBall() : nullptr;
    if (!cue) return nullptr;
    // The group is read from the table, not only from the player: at a turn's start the player's
    // group may still name a group whose last ball has just gone down.
    const bool eightBall = static_cast<int>(GameManager::BattleType()) > 2 && BattleHooks::currentPlayerGroup;
    const BallType group = eightBall ? BattleHooks::currentPlayerGroup() : BallType::NONE;
    PoolBall* black = nullptr;
    PoolBall* best = nullptr;
    float bestDistance = 0.0f;
    for (PoolBall* b : pools->BallsArray()) {
        if (!b || b == cue || b->ballType == BallType::WHITE || PoolBall::IsDisabled(b->BallState())) continue;
        if (b->ballType == BallType::BLACK) black = b;
        // Before groups are assigned, all but the black are legal; afterwards only the player's
        // own group is.
        const bool legal = !eightBall || (group == BallType::NONE ? b->ballType != BallType::BLACK : b->ballType == group);
        if (!legal) continue;
        const float d = engine::SqrMagnitude(b->position() - cue->position());
        // Squared distances are enough for comparing, and on a tie the ball earlier in the array
        // stays chosen.
        if (!best || d < bestDistance) {
            best = b;
            bestDistance = d;
        }
    }
    // No legal ball left under group rules means the group is cleared, so the black becomes the
    // target if it is still in play.
    return best ? best : (eightBall ? black : nullptr);
}

bool PointerOperation::AimAtNearestLegalBall() {
    PoolBall* target = NearestLegalBall();
    PoolCue* cue = Pools::CurrentCue();
    WhiteBall* ball = Pools::CurrentCueBall();
    if (!target || !cue || !ball) return false;
    // The cue moves to the ball before aiming, so the line starts from where the ball lies now.
    cue->transform()->SetPosition(ball->position());
    cue->AimAtWorld(target->position());
    // The guide lines follow now, not after the frame: a tap aims relative to what they show.
    cue->HandleRotate();
    return true;
}

void PointerOperation::Begin() {
    if (FireSlider* slider = ShotControls::Current().fireSlider.Get()) slider->Show();
    if (CueAndGuidelines* lines = ShotControls::Current().cueAndLines.Get()) lines->SetActive(true);
    // After ball in hand, DragOperation's End has already aimed at the nearest legal ball; a
    // stored confirming tap overrides that here. Zero means no tap was stored.
    if (DragOperation::lastPointerPosition.Get() != Vector2(0.0f)) {
        PointerAt(Vector3(DragOperation::lastPointerPosition.Get(), 0.0f));
        // Reset so that one tap directs only one Begin.
        DragOperation::lastPointerPosition = Vector2(0.0f);
    }
}

// Puts away what Begin showed; the cue keeps its aim.
void PointerOperation::End() {
    if (CueAndGuidelines* lines = ShotControls::Current().cueAndLines.Get()) lines->SetActive(false);
    if (FireSlider* slider = ShotControls::Current().fireSlider.Get()) slider->Hide();
}

}  // namespace game
