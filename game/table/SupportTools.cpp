/*
 * Works out where the cue ball must be to pot a ball, and places or parents objects. The two
 * direction methods build on GetHitPoint, and the AddChild overloads end in the one that resets
 * the local transform.
 */
#include "game/table/SupportTools.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/core/MathTools.h"
#include "game/table/PocketTrigger.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"
#include "game/table/WhiteBall.h"

namespace game {

using engine::Vector3;

// Goes two radii from the ball, directly away from the pocket. With the pocket's best point at x =
// 0 and a ball of radius 0.5 at x = 3, the result is x = 4. If the two points coincide, the ball's
// own centre is returned.
Vector3 SupportTools::GetHitPoint(const PoolBall* ball, const PocketTrigger* trigger) {
    if (!ball || !trigger) return Vector3(0.0f);
    const Vector3 p = ball->position();
    Vector3 away = p - trigger->GetBestPoint(p);
    const float len = glm::length(away);
    if (len > 0.0f) away /= len;
    return p + away * ball->GetRadius() * 2.0f;
}

Vector3 SupportTools::GetPointerDirWithTargetBallAndTargetPocket(const PoolBall* ball, const PocketTrigger* pocket) {
    Pools* pools = Pools::Instance();
    WhiteBall* cue = pools ? pools->CueBall() : nullptr;
    if (!cue) return Vector3(0.0f);
    return GetHitPoint(ball, pocket) - cue->GetPosition();
}

Vector3 SupportTools::GetPointerDirWithTargetBallAndTargetPocketUI(const PoolBall* ball, const PocketTrigger* pocket) {
    Pools* pools = Pools::Instance();
    WhiteBall* cue = pools ? pools->CueBall() : nullptr;
    if (!cue) return Vector3(0.0f);
    // Both points are converted before subtracting, so the result is a difference in UI
    // coordinates.
    return MathTools::World2UI(GetHitPoint(ball, pocket)) - MathTools::World2UI(cue->GetPosition());
}

// The flags combine as bits: IgnoreX | IgnoreZ is 5 and changes only y.
void SupportTools::SetPosition(engine::GameObject* object, const Vector3& position, int ignore, bool) {
    if (!object) return;
    engine::Transform* t = object->transform();
    Vector3 p = t->position();
    if (!(ignore & IgnoreX)) p.x = position.x;
    if (!(ignore & IgnoreY)) p.y = position.y;
    if (!(ignore & IgnoreZ)) p.z = position.z;
    t->SetPosition(p);
}

engine::GameObject* SupportTools::AddChild(engine::Transform* parent, engine::Transform* child) {
    if (!child) return nullptr;
    child->SetParent(parent, false);
    if (auto* rt = child->gameObject()->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition3D(Vector3(0.0f));
    else child->SetLocalPosition(Vector3(0.0f));
    child->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    child->SetLocalScale(Vector3(1.0f));
    return child->gameObject();
}

engine::GameObject* SupportTools::AddChild(engine::Transform* parent, const std::string& templatePath) {
    engine::GameObject* go = engine::Resources::Instantiate(templatePath, parent);
    if (!go) return nullptr;
    // Resets the offset, rotation and scale that the template itself may carry.
    return AddChild(parent, go->transform());
}

}  // namespace game
