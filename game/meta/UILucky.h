#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "game/config/ProbInfo.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class UILuckyItem;

// The lucky wheel's panel: ten prize segments, the spin button with today's spins or the
// cool-down, the video offer for one more spin, and the pointing hint.
class UILucky : public engine::Component {
public:
    static constexpr float ANGLE_PER_BLOCK = 36.0f;
    static constexpr float ANGLE_PER_BLOCK_2 = 18.0f;
    static constexpr float COUNTDOWN_TICK = 0.03f;

    engine::Transform* turnPanel = nullptr;
    engine::GameObject* videoWnd = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::Button* btnSpin = nullptr;
    engine::Text* txtSpinText = nullptr;
    engine::GameObject* arrow = nullptr;  // the pointing hint
    engine::Transform* root = nullptr;    // the panel's backdrop, where its windows open
    std::vector<UILuckyItem*> items;

    // Fills the segments from the prize table.
    void Setup();
    // One spin: the spin button, and the draw video's reward.
    void StartTurn();
    void RefreshText();
    void ShowArrow();
    void OnClickGetItemOK();
    void CloseVideoWnd();
    void ClickWatchAD();
    void WatchAD();
    void ClickBack();

    bool spinning() const { return m_spinning; }
    float wheelAngle() const { return m_angle; }
    // The prize of the spin under way (or the last one).
    const ProbInfo& lastPrize() const { return m_prize; }

    void Update() override;
    void OnDestroy() override;

private:
    void EndTurn(const ProbInfo& prize);
    void SetSpinOn(bool on);
    void CountdownTick();

    bool m_spinning = false;
    bool m_countdown = false;
    float m_tick = 0;
    float m_angle = 0;
    ProbInfo m_prize;
    engine::TweenPtr m_pulse;
};

// Builds the wheel panel under `parent` (the home screen's canvas) and shows it.
UILucky* OpenLuckyPanel(engine::Transform* parent);

}  // namespace game
