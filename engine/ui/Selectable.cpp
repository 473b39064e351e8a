/*
 * Shows pointer and interactable state as a tint multiplied onto the target graphic's colour. The
 * handlers only set flags and call ApplyTint, which Update repeats each frame to catch changes in
 * groups or colours from elsewhere.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Awake() {
    // A graphic assigned beforehand is kept.
    if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool v) {
    m_interactable = v;
    // Without this, enabling it again could show a press that is long over.
    if (!v) m_pressed = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const { return m_interactable && m_groups.Interactable(gameObject()); }

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    m_pressed = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Not gated by IsInteractable, so a press ends even if the control was disabled meanwhile.
    m_pressed = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_hover = true;
    ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_hover = false;
    ApplyTint();
}

void Selectable::OnDisable() {
    m_pressed = m_hover = false;
    ApplyTint();
}

void Selectable::Update() { ApplyTint(); }

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.Get();
    if (!transition || !g) return;
    // The graphic's own colour may change from outside (a tween, the game); the tint multiplies
    // whatever base it has, so track changes not made by us.
    if (!m_haveBase) {
        m_baseColor = g->color;
        m_haveBase = true;
    } else if (g->color != m_baseColor * m_lastTint) {
        // Divides our tint back out: a channel found at 0.4 under a tint of 0.5 gives a base of
        // 0.8. A zero tint cannot be divided out, so the colour is taken as it is.
        m_baseColor = Color(m_lastTint.r > 0 ? g->color.r / m_lastTint.r : g->color.r,
                            m_lastTint.g > 0 ? g->color.g / m_lastTint.g : g->color.g,
                            m_lastTint.b > 0 ? g->color.b / m_lastTint.b : g->color.b,
                            m_lastTint.a > 0 ? g->color.a / m_lastTint.a : g->color.a);
    }
    Color tint = normalColor;
    if (!IsInteractable()) tint = disabledColor;
    else if (m_pressed) tint = pressedColor;
    else if (m_hover) tint = highlightedColor;
    // Must match the tint written below, or the next call would mistake our own colour for an
    // outside change.
    m_lastTint = tint;
    g->color = m_baseColor * tint;
}

}  // namespace engine
