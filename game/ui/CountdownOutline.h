#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace game {

class BasePlayer;
class IPlayer;
class PoolRulesStandard;

// The shot-clock ring round an eight-ball player's portrait: a radial fill with a pointer running
// along it, blinking with the "Clock" loop in the last quarter. Lit only on its player's turn; the
// component is enabled exactly while its clock runs (f > 0).
class CountdownOutline : public engine::Component {
public:
    engine::Handle<engine::Image> m_Image;          // the ring; the image on this object by default
    engine::Handle<engine::Image> m_PointerImage1;  // child 0: travels along the ring
    engine::Handle<engine::Image> m_PointerImage2;  // child 1
    engine::Vector3 m_SourceVector{0.0f};           // pointer 1's offset from the centre at f = 1
    int m_ClockWise = 1;                            // -1 when the ring fills clockwise
    engine::Color m_NormalColor{1, 1, 1, 1};
    engine::Color m_WarningColor{1, 0.2f, 0.2f, 1};
    float m_TwinklePeriod = 0.7f;
    float m_WarningBelow = 0.25f;
    engine::Handle<BasePlayer> player;  // the nearest player among the parents by default

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // f: the share of the shot clock left, 0..1.
    void SetValue(float f);
    float GetValue() const;
    bool blinking() const { return m_Blinking; }

    void OnNewTurn(int turn);
    void OnCountdown(float f);
    void OnFireBall();
    void OnGameOver(IPlayer* winner);
    void OnMaskRiseup();

private:
    void Init();
    void SetBlinking(bool on);
    void SetColor(const engine::Color& c);
    void FadeTo(const engine::Color& c);
    PoolRulesStandard* Rule();

    engine::Handle<PoolRulesStandard> m_Rule;
    bool m_Inited = false;
    bool m_SourceTaken = false;
    bool m_Blinking = false;
    bool m_Subscribed = false;
    float m_BlinkTime = 0.0f;
};

// A ring of the given outer size (HUD units) as a new child of `parent`, with its two pointers,
// transparent and disabled until its player's turn. Gold, warning in the theme's red, unless told.
CountdownOutline* MakeCountdownRing(engine::Transform* parent, float size = 88.0f);
CountdownOutline* MakeCountdownRing(engine::Transform* parent, float size, engine::Color normal, engine::Color warning);

}  // namespace game
