#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "game/core/ConstantData.h"
#include "game/table/PoolBall.h"

namespace engine {
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

// A mission ball with a fuse: it counts down on the table through every turn and, at zero, blows
// up and the mission is lost a second later. Potting it stops the clock. Its countdown label sits
// over it on the HUD.
class BombBall : public PoolBall {
public:
    static constexpr const char* kEffectTemplate = "Effects/Bomb";

    float m_TimeRemain = static_cast<float>(ConstantData::MissionBombBallDuration);
    float m_TimeToGameOver = 1.0f;
    std::string m_PoolKey = "Bomb";
    engine::Handle<engine::Text> m_BombTickText;
    engine::Handle<engine::RectTransform> m_BombTickTextTransform;
    engine::Handle<engine::Transform> m_BombTrans;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void CloseRenderer() override;
    void OpenRenderer() override;

    float timeRemain() const { return m_TimeRemain; }
    bool exploded() const { return m_Exploded; }

private:
    void Explode();
    void GameOverWithBoom();
    bool m_Exploded = false;
};

}  // namespace game
