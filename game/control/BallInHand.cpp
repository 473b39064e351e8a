/*
 * Keeps a marker over the cue ball in the UI, triggers its show and hide animations and tints it
 * when its state changes.
 */
#include "game/control/BallInHand.h"

#include "engine/core/Transform.h"
#include "engine/tween/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/core/MathTools.h"
#include "game/table/Pools.h"
#include "game/table/WhiteBall.h"

namespace game {

void BallInHand::LateUpdate() {
    Pools* pools = Pools::Instance();
    if (WhiteBall* ball = pools ? pools->CueBall() : nullptr) Locate(ball->GetPosition());
}

void BallInHand::Show() {
    if (engine::Animator* a = m_Animator.Get()) a->SetTrigger("Show");
}

void BallInHand::Hide() {
    if (engine::Animator* a = m_Animator.Get()) a->SetTrigger("Hide");
}

void BallInHand::Locate(const engine::Vector3& worldPosition) {
    engine::Transform* t = transform();
    t->SetPosition(MathTools::World2UI(worldPosition));
    engine::Vector3 lp = t->localPosition();
    // The projected point can carry a depth; local z 0 keeps the marker on its parent's plane.
    lp.z = 0.0f;
    t->SetLocalPosition(lp);
}

void BallInHand::ChangeState(int state) {
    m_State = state == 1 ? 1 : 0;
    engine::Image* image = m_Image.Get();
    if (!image) return;
    const engine::Color to = m_State == 1 ? engine::Color(1, 0, 0, image->color.a) : engine::Color(1, 1, 1, image->color.a);
    // A tween still running towards the other tint would fight the new one over the same color.
    // The target keeps the image's current alpha.
    engine::Tweens::Kill(image);
    engine::Tweens::To<engine::Color>([image] { return image->color; }, [image](engine::Color c) { image->color = c; }, to,
                                      0.2f, image);
}

}  // namespace game
