/*
 * Turns touches on the spin panel into a contact offset and a cue elevation. Both start as a
 * screen position mapped through the UI camera. The offset is held inside the ball face and handed
 * to the SidingAnchor, which glides there and passes the spin to the cue, while the elevation goes
 * straight to the current cue through SetMasseAngle. A new turn sets both back to zero.
 */
#include "game/control/Siding.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/control/PoolCue.h"
#include "game/control/SidingAnchor.h"
#include "game/rules/PoolRulesBase.h"
#include "game/table/Pools.h"
#include "game/core/CameraRoles.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

void Siding::Awake() { PoolRulesBase::onNewTurn.Add(this, &Siding::ResetAnchorOffset); }

void Siding::Start() {
    if (m_MasseCue) m_MasseCue->transform()->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    if (m_MasseIcon) m_MasseIcon->transform()->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
}

// The event is static and outlives the panel, so the handler must be removed before the panel
// goes.
void Siding::OnDestroy() { PoolRulesBase::onNewTurn.Remove(this, &Siding::ResetAnchorOffset); }

Vector3 Siding::ScreenToUIWorld(Vector2 screen) const {
    engine::Camera* ui = engine::Camera::FindByRole(CameraRoles::UI);
    return ui ? ui->ScreenToWorldPoint(Vector3(screen, 0.0f)) : Vector3(screen, 0.0f);
}

void Siding::OnSiding(engine::PointerEventData& e) {
    const Vector3 w = ScreenToUIWorld(e.position);
    CalculateAnchorOffset(Vector3(w.x, w.y, 0.0f));
}

void Siding::CalculateAnchorOffset(const Vector3& vc) {
    engine::RectTransform* face = m_SideballO.Get();
    engine::RectTransform* anchor = m_AnchorO.Get();
    if (!face || !anchor) return;
    Vector3 local3 = face->transform()->InverseTransformPoint(vc);
    const Vector2 L(local3.x, local3.y);
    const float m = glm::length(L);
    // Half the face less half the marker keeps the whole marker on the face. With widths 100 and
    // 20 the limit is 40, so a touch at (-60, 80), 100 from the centre, is pulled in along its own
    // line to (-24, 32).
    const float limit = face->rect().width * 0.5f - anchor->rect().width * 0.5f;
    Vector2 target = L;
    if (m > limit) {
        const float a = std::acos(std::abs(L.x) / m);
        target = Vector2(limit * std::cos(a) * (L.x < 0.0f ? -1.0f : 1.0f), limit * std::sin(a) * (L.y < 0.0f ? -1.0f : 1.0f));
    }
    _SidingAnchorOffset(target);
}

void Siding::_SidingAnchorOffset(const Vector2& offset) {
    if (SidingAnchor* a = m_SidingAnchor.Get()) a->SetTargetPosition(Vector3(offset, 0.0f));
}

void Siding::OnCueDrag(engine::PointerEventData& e) { CalculateMasseCueOffset(ScreenToUIWorld(e.position)); }

void Siding::CalculateMasseCueOffset(const Vector3& worldPosition) {
    if (!m_MasseCue) return;
    const Vector3 from = m_MasseCue->transform()->position();
    Vector2 t(worldPosition.x - from.x, worldPosition.y - from.y);
    // A pointer exactly on the pivot has no direction, and normalising it would give NaN.
    if (glm::length(t) == 0.0f) return;
    t = glm::normalize(t);
    int angle = 0;
    // The angle is measured from the positive x axis and cut to whole degrees: an offset of (1, 2)
    // gives 63. Up and to the left, (-1, 1) gives 135, which is clamped to 90; below the pivot the
    // angle stays 0.
    if (t.y >= 0.0f) angle = static_cast<int>(glm::degrees(std::acos(engine::Mathf::Clamp(t.x, -1.0f, 1.0f))));
    SetMasseAngle(engine::Mathf::Clamp(angle, 0, 90));
}

int Siding::MasseAngle() const {
    if (!m_MasseCue) return 0;
    float z = m_MasseCue->transform()->localEulerAngles().z;
    // Brings angles above 180 back to negative ones, 350 to -10; rounding then removes the float
    // error of the conversion.
    if (z > 180.0f) z -= 360.0f;
    return static_cast<int>(std::lround(z));
}

void Siding::SetMasseAngle(int value) {
    if (!m_MasseCue) return;
    engine::Transform* cue = m_MasseCue->transform();
    cue->SetLocalEulerAngles(Vector3(0, 0, static_cast<float>(value)));
    if (engine::Text* label = m_MasseText.Get()) {
        label->SetText(std::to_string(value) + "°");
        // Sets the world rotation, so the text stays level however its parents are tilted.
        label->transform()->SetRotation(engine::Quaternion(1, 0, 0, 0));
    }
    if (PoolCue* pc = Pools::CurrentCue()) pc->VerticalRotate(static_cast<float>(value));
    if (engine::RectTransform* icon = m_MasseIcon.Get()) {
        // Stops the turn still running on the icon, so that two tweens do not pull it towards
        // different angles.
        engine::Tweens::Kill(icon->transform());
        engine::Tweens::LocalRotate(icon->transform(), cue->localEulerAngles(), 0.2f)->SetTarget(icon->transform());
    }
}

void Siding::_ResetVerticalDegreeSlider() {
    if (m_MasseCue) m_MasseCue->transform()->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
}

void Siding::ResetAnchorOffset(int) {
    _SidingAnchorOffset(Vector2(0.0f));
    _ResetVerticalDegreeSlider();
    SetMasseAngle(0);
    // The spin is cleared here directly because SidingAnchor sends the cue nothing while it glides
    // to the centre.
    if (PoolCue* pc = Pools::CurrentCue()) pc->Siding(Vector2(0.0f));
}

Vector2 Siding::sidingOffset() const { return m_SidingAnchor ? m_SidingAnchor->anchorOffset : Vector2(0.0f); }

engine::Transform* Siding::anchorO() const { return m_AnchorO ? m_AnchorO->transform() : nullptr; }

engine::Transform* Siding::masseText() const { return m_MasseText ? m_MasseText->transform() : nullptr; }

}  // namespace game
