#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The chest-tapping screen at the end of a game: each tap fills the bar by 0.1, every physics
// step drains it a little. The first time it reaches 0.2 an interstitial shows, the first time it
// reaches 0.6 a rewarded video plays and, a second later, the screen runs its action and hides.
// The adverts are left out while the bridge is shielded. One instance, kept across scenes.
class CheckTouch : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefab/UIPrefab/ChestTouch";
    static constexpr float kTapGain = 0.1f;
    static constexpr float kDrain = 0.0005f;  // per physics step
    static constexpr float kInterstitialAt = 0.2f;
    static constexpr float kVideoAt = 0.6f;
    static constexpr float kActionDelay = 1.0f;
    static constexpr float kSpin = 30.0f;  // degrees a second, the chest's glow

    static void Show(std::function<void()> action);
    static CheckTouch* instance();

    engine::Handle<engine::Transform> m_Chest;
    engine::Handle<engine::Transform> m_Background;
    engine::Handle<engine::Transform> m_BarFill;

    void Awake() override;
    void FixedUpdate() override;

    void Tap();
    float bar() const { return m_Bar; }
    // Sets the bar (clamped to 0..1) and, when it changed, checks the thresholds.
    void SetBar(float value);
    void CheckValue();
    bool interstitialShown() const { return m_Interstitial; }
    bool videoShown() const { return m_Video; }

private:
    void Reset(std::function<void()> action);
    std::function<void()> m_Action;
    float m_Bar = 0.0f;
    bool m_Interstitial = false;
    bool m_Video = false;
    float m_Blend = 0.0f;
    bool m_Rising = true;
    engine::Vector3 m_ChestStart{0.0f};
};

}  // namespace game
