/*
 * Runs a fuse on a ball and ends the mission in two steps when it burns out. Awake sets the clock
 * and moves the label to the HUD; Update lowers the clock and keeps the label over the ball; at
 * zero Explode reports BombExploded and schedules GameOverWithBoom, which reports BombGameOver and
 * destroys the ball. m_Exploded guards the stretch between the two steps, and since the label no
 * longer hangs under the ball, this class has to hide and destroy it itself.
 */
#include "game/table/BombBall.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/core/MathTools.h"
#include "game/rules/PoolRulesBase.h"
#include "game/rules/TableReport.h"
#include "game/table/GameManager.h"
#include "game/table/BallEffectPool.h"

namespace game {

void BombBall::Awake() {
    PoolBall::Awake();
    m_TimeRemain = static_cast<float>(ConstantData::MissionBombBallDuration);
    m_BombTrans = transform();
    if (auto* label = gameObject()->GetComponentInChildren<engine::Text>()) {
        m_BombTickText = label;
        m_BombTickTextTransform = label->GetComponent<engine::RectTransform>();
        // Behind the rest of the HUD, over the table.
        if (engine::GameObject* root = GameManager::CurrentUIRoot()) {
            // Passing false keeps the label's local placement instead of its world position, which
            // suits a move from the table into a canvas.
            label->transform()->SetParent(root->transform(), false);
            label->transform()->SetAsFirstSibling();
            label->gameObject()->SetLayer(root->layer());
        }
    }
}

void BombBall::Start() {
    PoolBall::Start();
    AudioManager::Load("Explosion");
    BallEffectPool::EnsurePool(m_PoolKey, 1, kEffectTemplate);
}

void BombBall::Update() {
    PoolRulesBase* rules = GameManager::Rules();
    // The fuse burns only while the game runs and the ball is in play, so a potted bomb keeps the
    // time it had left.
    if ((rules && rules->State() == GlobalState::GAMEOVER) || IsBallDisable() || m_Exploded) return;
    PoolBall::Update();
    // Clamped at zero so that a long frame can't put a negative number on the label.
    m_TimeRemain = std::max(0.0f, m_TimeRemain - engine::Time::deltaTime());
    if (engine::Text* label = m_BombTickText.Get()) {
        // A bomb put back on the table after a foul shows its clock again.
        if (!label->gameObject()->activeSelf()) label->gameObject()->SetActive(true);
        // The cast cuts off the fraction: 9.8 seconds shows 9, and during the last second the
        // label reads 0 before the bomb goes off.
        label->SetText(std::to_string(static_cast<int>(m_TimeRemain)));
        engine::Transform* t = label->transform();
        t->SetPosition(MathTools::World2UI(transform()->position()));
        // The converted position may carry a depth, so local z is flattened to keep the label in
        // the plane of its parent.
        engine::Vector3 lp = t->localPosition();
        lp.z = 0.0f;
        t->SetLocalPosition(lp);
    }
    if (m_TimeRemain <= 0.0f) Explode();
}

void BombBall::Explode() {
    // Set first, so that Update can't start a second explosion.
    m_Exploded = true;
    AudioManager::Explosion();
    BallEffectPool::Play(m_PoolKey, transform()->position());
    if (engine::Text* label = m_BombTickText.Get()) label->gameObject()->SetActive(false);
    // The delayed end belongs to the ball, which is switched off now and destroyed after it.
    engine::Tweens::DelayedCall(m_TimeToGameOver, [this] { GameOverWithBoom(); }, this);
    // Switched off after the burst has taken its position; the ball must still exist for the
    // delayed call, which uses this object.
    gameObject()->SetActive(false);
    TableReport::Raise(TableReport::Type::BombExploded, this);
}

void BombBall::GameOverWithBoom() {
    // The report goes out before the destruction because it passes this ball along.
    TableReport::Raise(TableReport::Type::BombGameOver, this);
    engine::Destroy(gameObject());
}

void BombBall::CloseRenderer() {
    PoolBall::CloseRenderer();
    if (engine::Text* label = m_BombTickText.Get()) label->gameObject()->SetActive(false);
}

// The label isn't shown here; the next Update that finds the ball in play switches it on.
void BombBall::OpenRenderer() { PoolBall::OpenRenderer(); }

void BombBall::OnDestroy() {
    // The label was moved under the HUD root, so it wouldn't go away with the ball.
    if (engine::Text* label = m_BombTickText.Get()) engine::Destroy(label->gameObject());
}

}  // namespace game
