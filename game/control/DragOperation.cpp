#include "game/control/DragOperation.h"

#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "game/control/BallInHand.h"
#include "game/control/CueAndGuidelines.h"
#include "game/control/PointerOperation.h"
#include "game/control/PoolCue.h"
#include "game/control/ShotControls.h"
#include "game/core/MathTools.h"
#include "game/rules/PoolRulesBase.h"
#include "game/table/Constraint.h"
#include "game/table/GameManager.h"
#include "game/table/Pools.h"
#include "game/core/TableGeometry.h"
#include "game/table/WhiteBall.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {

engine::Camera* SceneCamera() {
    Pools* pools = Pools::Instance();
    return pools ? pools->SceneCamera() : nullptr;
}

Vector3 ScreenToWorld(engine::Camera* cam, Vector2 p) { return cam->ScreenToWorldPoint(Vector3(p, 0.0f)); }

}  // namespace

DragOperation::DragOperation(WhiteBall* ball) {
    cueBall = ball;
    if (ball) constraint = ball->constraint();
}

void DragOperation::Begin() {
    WhiteBall* ball = cueBall.Get();
    if (!ball) {
        // The scene may have been built after the operations: look again.
        Pools* pools = Pools::Instance();
        ball = pools ? pools->CueBall() : nullptr;
        cueBall = ball;
        if (ball) constraint = ball->constraint();
    }
    if (PoolCue* cue = Pools::CurrentCue()) cue->Hide();
    if (!ball) return;
    if (BallInHand* hand = ShotControls::Current().hand.Get()) {
        hand->Show();
        hand->Locate(ball->GetPosition());
    }
    droppable = true;
    y = ball->GetPosition().y;
    ball->yConstrain = false;
    // The ball floats on the cloth while it is carried (a trigger without gravity).
    const Vector3 p = ball->GetPosition();
    ball->transform()->SetPosition({p.x, TableGeometry::BallRadius, p.z});
    if (Constraint* c = constraint.Get()) c->SetEnabled(true);
    if (engine::Rigidbody* body = ball->body()) {
        body->SetVelocity(Vector3(0.0f));
        body->SetAngularVelocity(Vector3(0.0f));
        body->SetUseGravity(false);
        // Frozen in the plane too: a pocket mouth it is carried over would otherwise push it
        // (slow balls are nudged in), and it would drift off on its own.
        body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    }
    if (engine::SphereCollider* col = ball->sphereCollider()) col->SetIsTrigger(true);
    if (CueAndGuidelines* lines = ShotControls::Current().cueAndLines.Get()) lines->SetActive(false);
}

void DragOperation::DragBegin(Vector2 position) {
    prevScreenPosition = position;
    WhiteBall* ball = cueBall.Get();
    engine::Camera* cam = SceneCamera();
    if (!ball || !cam) return;
    grabBall = ball->GetPosition();
    grabPoint = ScreenToWorld(cam, position);
}

// Measured from the grab, not added up step by step: a finger that ran past a face of the box and
// comes back has the ball under it again as soon as the box allows.
void DragOperation::Drag(Vector2 position) {
    WhiteBall* ball = cueBall.Get();
    engine::Camera* cam = SceneCamera();
    if (!ball || !cam) return;
    prevScreenPosition = position;
    Vector3 next = grabBall + (ScreenToWorld(cam, position) - grabPoint);
    if (Constraint* c = constraint.Get()) {
        // The box is a plane area: the height stays where the ball floats.
        Vector3 lo = c->min(), hi = c->max();
        lo.y = hi.y = next.y = ball->GetPosition().y;
        next = MathTools::Clamp3(next, lo, hi);
    }
    next.y = ball->GetPosition().y;
    ballDelta = next - ball->GetPosition();
    ball->transform()->SetPosition(next);
    const Vector3 s = cam->WorldToScreenPoint(next);
    droppable = !RayCast(Vector2(s.x, s.y));
    if (BallInHand* hand = ShotControls::Current().hand.Get()) hand->ChangeState(droppable ? 0 : 1);
}

void DragOperation::DragEnd(Vector2) {}

void DragOperation::Click(Vector2 position) {
    if (!droppable) return;
    WhiteBall* ball = cueBall.Get();
    if (ball) {
        const Vector3 p = ball->GetPosition();
        ball->transform()->SetPosition({p.x, y, p.z});
        // A tap on the ball itself names no direction: the placed ball keeps the default aim.
        const Vector3 s = ball->GetScreenPosition();
        if (glm::length(position - Vector2(s.x, s.y)) > kAimTapDistance) lastPointerPosition = position;
    } else {
        lastPointerPosition = position;
    }
    if (PoolRulesBase* rules = GameManager::Rules()) rules->SetState(GlobalState::IDLE);
}

void DragOperation::End() {
    if (PoolCue* cue = Pools::CurrentCue()) cue->Show();
    WhiteBall* ball = cueBall.Get();
    if (BallInHand* hand = ShotControls::Current().hand.Get()) hand->Hide();
    if (!ball) return;
    const Vector3 p = ball->GetPosition();
    ball->transform()->SetPosition({p.x, y, p.z});
    ball->yConstrain = true;
    if (engine::Rigidbody* body = ball->body()) {
        // Whatever touched it while carried, the placed ball starts at rest.
        body->SetVelocity(Vector3(0.0f));
        body->SetAngularVelocity(Vector3(0.0f));
        body->SetUseGravity(true);
        body->SetConstraints(engine::RigidbodyConstraints::None);
    }
    if (Constraint* c = constraint.Get()) c->SetEnabled(false);
    if (engine::SphereCollider* col = ball->sphereCollider()) col->SetIsTrigger(false);
    // The cue comes back aimed from where the ball was put, as a turn starts.
    PointerOperation::AimAtNearestLegalBall();
}

bool DragOperation::RayCast(Vector2 screenPoint) const {
    engine::Camera* cam = SceneCamera();
    WhiteBall* ball = cueBall.Get();
    if (!cam || !ball) return false;
    const Vector3 from = ScreenToWorld(cam, screenPoint);
    engine::RaycastHit hit;
    return engine::Physics::SphereCast(from, ball->GetRadius(), Vector3(0, -1, 0), hit, 1000.0f,
                                       engine::LayerMask::GetMask("Ball"));
}

}  // namespace game
