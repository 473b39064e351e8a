/*
 * Converts the pull on a knob into a shot strength and announces it through two static delegates,
 * one for each change of value and one for the release. A drag moves the knob, derives the value
 * from its clamped position, tints the background and remembers the value. The end of the drag
 * decides from that remembered value whether to shoot, then eases knob and colour back to rest.
 * Setup runs on first need, because showing, hiding or dragging may come before Start.
 */
#include "game/control/FireSlider.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/tween/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/core/CameraRoles.h"

namespace game {

using engine::Vector3;

void FireSlider::Init() {
    if (m_Inited) return;
    m_Inited = true;
    if (m_SliderButton) m_SliderTrans = m_SliderButton->rectTransform();
    // The knob's travel is its own height less 10 units; while this is not positive, drags are
    // ignored, which also avoids dividing by zero below.
    if (engine::RectTransform* knob = m_SliderTrans.Get()) m_MaxPower = knob->rect().height - 10.0f;
    if (!m_Animator) m_Animator = GetComponent<engine::Animator>();
}

void FireSlider::Start() {
    Init();
    if (m_Background) m_Background->color = m_MinColor;
}

void FireSlider::OnFireSliderDrag(engine::PointerEventData& e) { CalculateSliderOffset(Vector3(e.delta.x, e.delta.y, 0.0f)); }

void FireSlider::CalculateSliderOffset(const Vector3& delta) {
    Init();
    engine::RectTransform* knob = m_SliderTrans.Get();
    if (!knob || !(m_MaxPower > 0.0f)) return;
    engine::Camera* ui = engine::Camera::FindByRole(CameraRoles::UI);
    engine::Transform* t = knob->transform();
    // The delta is in pixels, so the knob goes to screen space, moves there and comes back to its
    // parent's space. Only the vertical part is used.
    engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(ui, t->position());
    screen.y += delta.y;
    const Vector3 world = ui ? ui->ScreenToWorldPoint(Vector3(screen, 0.0f)) : Vector3(screen, 0.0f);
    engine::Transform* parent = t->parent();
    const Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
    Vector3 lp = t->localPosition();
    // Rest is at 0 and full strength at -m_MaxPower, so the value below stays within 0 to 1.
    lp.y = engine::Mathf::Clamp(local.y, -m_MaxPower, 0.0f);
    t->SetLocalPosition(lp);
    float value = lp.y / -m_MaxPower;
    DiscreteValue(value);
    if (m_Background) m_Background->color = engine::LerpColor(m_MinColor, m_MaxColor, value);
    if (!OnSliderValueChange.Empty() && value != m_LastValue) OnSliderValueChange.Invoke(value);
    m_LastValue = value;
}

// Softens weak pulls slightly and leaves both ends fixed: half the travel gives about 0.47, full
// travel still gives 1.
void FireSlider::DiscreteValue(float& value) const { value = std::pow(value, 1.1f); }

void FireSlider::OnFireSliderDragEnd(engine::PointerEventData&) {
    // The test is on the curved value, so 0.02 corresponds to nearly 3 percent of the travel.
    if (m_LastValue > 0.02f && !OnSliderRelease.Empty()) {
        OnSliderRelease.Invoke();
        // Cleared once the shot is announced, so another drag end without a new pull cannot shoot
        // again.
        m_LastValue = 0.0f;
    }
    if (engine::RectTransform* knob = m_SliderTrans.Get()) {
        engine::Transform* t = knob->transform();
        // Stops a return still running from an earlier release, so two tweens do not move the knob
        // at once.
        engine::Tweens::Kill(t);
        engine::Tweens::To<float>([t] { return t->localPosition().y; },
                                  [t](float y) {
                                      Vector3 p = t->localPosition();
                                      p.y = y;
                                      t->SetLocalPosition(p);
                                  },
                                  0.0f, m_FadeTime, t);
    }
    if (engine::Image* bg = m_Background.Get()) {
        engine::Tweens::To<engine::Color>([bg] { return bg->color; }, [bg](engine::Color c) { bg->color = c; }, m_MinColor,
                                          m_FadeTime, bg);
    }
}

void FireSlider::Show() {
    Init();
    if (engine::Animator* a = m_Animator.Get()) a->SetTrigger("Show");
}

void FireSlider::Hide() {
    Init();
    if (engine::Animator* a = m_Animator.Get()) a->SetTrigger("Hide");
}

}  // namespace game
