/*
 * Handles the cue ball's life on the table: placing it, striking it and reporting what it touches.
 * setTarget stores an aimed ball and point, fireBall applies the impulse and marks the ball as
 * rolling, and OnCollisionEnter later uses the stored aim once. Placement goes through Pools,
 * which finds a spot free of other balls.
 */
#include "game/table/WhiteBall.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/audio/AudioManager.h"
#include "game/core/ConstantData.h"
#include "game/rules/PoolRulesBase.h"
#include "game/rules/TableReport.h"
#include "game/storage/GameStatistics.h"
#include "game/table/BallShadowRenderer.h"
#include "game/table/Constraint.h"
#include "game/core/GameConfig.h"
#include "game/table/GameManager.h"
#include "game/table/PhysicalSupportTools.h"
#include "game/table/Pools.h"

namespace game {

using engine::Vector3;

void WhiteBall::Start() {
    PoolBall::Start();
    OpenDrag();
    m_constraint = GetComponent<Constraint>();
    if (Constraint* c = m_constraint.Get()) {
        c->SetEnabled(false);
        c->SetAdjustment(m_Radius);
    }
    // Comes last, so the ball is placed once its base state and Constraint are set up.
    Reset();
}

void WhiteBall::Reset() {
    PoolBall::Reset();
    Pools* pools = Pools::Instance();
    if (!pools) return;
    // A mission puts the ball back at m_PrevRoundPosition; other modes use the cue ball spot, or
    // the current position if there is none. p is a local copy because PutBallToThePoint changes
    // its argument.
    Vector3 p = GameManager::BattleType() == GameType::Mission ? m_PrevRoundPosition
                : pools->CueBallOrigin()                  ? pools->CueBallOrigin()->position()
                                                          : position();
    pools->PutBallToThePoint(this, p);
}

void WhiteBall::Potted(int) {
    // The statistic counts only when TakeOffTable returns true.
    if (TakeOffTable()) GameStatistics::MarkCueballPotted(1);
}

void WhiteBall::setTarget(PoolBall* ball, const Vector3& targetPos) {
    if (!ball) return;
    m_targetBall = ball;
    // Takes the cue ball's height, so the stored point lies in the plane of its centre.
    m_targetPos = Vector3(targetPos.x, position().y, targetPos.z);
}

void WhiteBall::fireBall(float powerScalar, const Vector3& fireDir, const Vector3& hitPoint) {
    // A potted or hidden cue ball cannot be struck: the shot would set it rolling where no rest
    // test ever sees it stop, and the turn would never end.
    if (IsBallDisable()) {
        engine::LoggerHelper::Warning("shot refused: the cue ball is not on the table", false);
        return;
    }
    const Vector3 impulse = fireDir * powerScalar;
    // Checked before the sound, the report and the force, so a refused shot leaves no trace but
    // the log. One NaN or infinite component would otherwise reach the rigid body.
    if (!std::isfinite(impulse.x) || !std::isfinite(impulse.y) || !std::isfinite(impulse.z) ||
        !std::isfinite(hitPoint.x) || !std::isfinite(hitPoint.y) || !std::isfinite(hitPoint.z)) {
        engine::LoggerHelper::Error("shot refused: its direction, strength or contact point is not a number", false);
        return;
    }
    AudioManager::FireBall(powerScalar);
    TableReport::Raise(TableReport::Type::BallFired, this);
    if (engine::Rigidbody* b = m_Body.Get()) {
        b->WakeUp();
        b->AddForceAtPosition(fireDir * powerScalar * ConstantData::MaxImpulse(), hitPoint, engine::ForceMode::Impulse);
    }
    m_state = State::ROLL;
    // Must follow the force above, which reads MaxImpulse. Resetting both values here means that a
    // changed impulse limit or guideline length lasts for one shot.
    ConstantData::SetMaxImpulse(GameConfig::MAX_IMPULSE);
    ConstantData::GuidelineLength = 60;
}

void WhiteBall::OnCollisionEnter(const engine::Collision& c) {
    PoolRulesBase* rules = GameManager::Rules();
    // While the player drags the cue ball, its contacts are not part of a shot and must not be
    // reported or counted.
    if (rules && rules->State() == GlobalState::DRAG_WHITEBALL) return;
    if (!c.gameObject) return;
    if (c.gameObject->name().find("Rail") != std::string::npos) {
        PlayHitSound(c, true);
        TableReport::Raise(TableReport::Type::CueBallHitRail, this);
        TableReport::Raise(TableReport::Type::BallHitRail, this);
        GameStatistics::MarkCueballHitRail(1);
    } else if (c.gameObject->CompareTag("Ball")) {
        PoolBall* other = c.gameObject->GetComponent<PoolBall>();
        // Silent only when both balls are out of play.
        if (!(IsBallDisable() && other && other->IsBallDisable())) PlayHitSound(c, false);
        GameStatistics::MarkCueballHitBall(1);
        if (other) TableReport::Raise(TableReport::Type::WhiteBallHitBall, other);
        if (other && other == m_targetBall.Get()) {
            other->PointAtTarget(m_targetPos);
            // Cleared after use, so a second contact with the same ball follows plain physics.
            m_targetBall.Reset();
        }
        if (Pools* pools = Pools::Instance()) {
            for (PoolBall* b : pools->BallsArray())
                if (b) b->OpenDrag();
            if (GameManager::BattleType() == GameType::Mission)
                for (PoolBall* b : pools->CustomBallsArray())
                    if (b) b->OpenDrag();
        }
    }
}

Vector3 WhiteBall::GetScreenPosition() const {
    engine::Camera* cam = Pools::Instance() ? Pools::Instance()->SceneCamera() : nullptr;
    if (!cam) return Vector3(0.0f);
    Vector3 s = cam->WorldToScreenPoint(position());
    // Drops the depth and keeps a flat screen point.
    s.z = 0;
    return s;
}

}  // namespace game
