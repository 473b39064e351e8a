#pragma once
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/WorldLocal.h"
#include "engine/render/Color.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class Animator;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

// The vertical power slider: pulling the knob down sets the strength (0..1 after a 1.1 curve),
// letting go with more than 0.02 shoots.
class FireSlider : public engine::Component {
public:
    static inline engine::WorldLocal<engine::Delegate1Args<float>> OnSliderValueChange;  // the current world's
    static inline engine::WorldLocal<engine::Delegate0Args> OnSliderRelease;

    engine::Handle<engine::Image> m_Background;
    engine::Handle<engine::Image> m_SliderButton;
    engine::Handle<engine::Animator> m_Animator;  // the one on this object when unset
    engine::Color m_MinColor{0.35f, 0.85f, 0.35f, 1.0f};
    engine::Color m_MaxColor{0.95f, 0.25f, 0.2f, 1.0f};
    float m_FadeTime = 0.2f;

    void Start() override;

    void OnFireSliderDrag(engine::PointerEventData& e);
    void OnFireSliderDragEnd(engine::PointerEventData& e);
    void CalculateSliderOffset(const engine::Vector3& delta);
    void DiscreteValue(float& value) const;
    void Show();
    void Hide();

    float lastValue() const { return m_LastValue; }
    float maxPower() const { return m_MaxPower; }
    engine::RectTransform* sliderTrans() const { return m_SliderTrans.Get(); }

private:
    void Init();
    engine::Handle<engine::RectTransform> m_SliderTrans;
    float m_MaxPower = 0.0f;
    float m_LastValue = 0.0f;
    bool m_Inited = false;
};

}  // namespace game
