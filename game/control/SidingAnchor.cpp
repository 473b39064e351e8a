#include "game/control/SidingAnchor.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/control/PoolCue.h"
#include "game/table/Pools.h"

namespace game {

using engine::Vector3;

namespace {
// The centre as vectors compare in the tools the layout comes from: within 1e-5, so a target
// carried through a transform (a touch at the centre, a reset) still counts as the centre.
bool IsCentre(const Vector3& v) { return glm::dot(v, v) < 1e-10f; }
}  // namespace

void SidingAnchor::Start() {
    // Only a glide started by a touch runs; a fresh anchor waits.
    if (!m_Started) {
        m_Started = true;
        if (m_CurTime == 0.0f && IsCentre(m_TargetPosition)) SetEnabled(false);
    }
}

float SidingAnchor::RoundTenth(float v) { return std::nearbyint(v * 10.0f) * 0.1f; }

void SidingAnchor::SetTargetPosition(const Vector3& v) {
    m_Started = true;
    m_TargetPosition = v;
    m_LastPosition = m_AnchorO ? m_AnchorO->transform()->localPosition() : Vector3(0.0f);
    m_CurTime = 0.0f;
    SetEnabled(true);
}

void SidingAnchor::Update() {
    m_CurTime += engine::Time::deltaTime();
    const float f = engine::Mathf::Clamp01(m_Time > 0.0f ? m_CurTime / m_Time : 1.0f);
    const Vector3 p = m_LastPosition + (m_TargetPosition - m_LastPosition) * f;
    if (m_AnchorO) m_AnchorO->transform()->SetLocalPosition(p);
    if (m_AnchorT) m_AnchorT->transform()->SetLocalPosition(p);
    if (m_CurTime > m_Time) SetEnabled(false);
    // A glide back to the centre leaves the chosen spin alone (the turn reset clears the cue).
    if (IsCentre(m_TargetPosition)) return;
    anchorOffset = engine::Vector2(RoundTenth(p.x / m_MaxOffset.x), RoundTenth(p.y / m_MaxOffset.y));
    Pools* pools = Pools::Instance();
    if (PoolCue* cue = pools ? pools->Cue() : nullptr) cue->Siding(anchorOffset);
}

}  // namespace game
