/*
 * Turns horizontal finger travel into small cue rotations and rolls a row of ridge images to
 * match. A drag first asks whether aiming is allowed; only if the cue turned does the roll advance
 * and the ridges get laid out again. A separate check late in each frame keeps the dimming object
 * in step with the global mask.
 */
#include "game/control/FineAim.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/control/PoolCue.h"
#include "game/rules/PoolRulesBase.h"
#include "game/table/GameManager.h"
#include "game/table/Pools.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

void FineAim::Start() { PlaceRidges(); }

void FineAim::LateUpdate() {
    if (engine::GameObject* dim = m_Dim.Get()) {
        engine::GameObject* mask = m_GlobalMask.Get();
        const bool masked = mask && mask->activeInHierarchy();
        if (dim->activeSelf() != masked) dim->SetActive(masked);
    }
}

bool FineAim::MayTurn() const {
    PoolRulesBase* rules = GameManager::Rules();
    if (rules && rules->State() != GlobalState::IDLE) return false;
    if (engine::GameObject* mask = m_GlobalMask.Get(); mask && mask->activeInHierarchy()) return false;
    PoolCue* cue = Pools::CurrentCue();
    // A true result also promises that a current cue exists; Turn relies on this when it uses the
    // cue without a check.
    return cue && !cue->releasing();
}

bool FineAim::Turn(float pixels) {
    if (!MayTurn()) return false;
    Pools::CurrentCue()->Rotate(pixels * kDegreesPerPixel);
    return true;
}

void FineAim::OnDrag(engine::PointerEventData& e) {
    if (!Turn(e.delta.x)) return;
    // The ridges follow the finger in the wheel's own units.
    auto* rt = gameObject()->GetComponent<engine::RectTransform>();
    engine::Camera* cam = e.pressEventCamera();
    Vector3 now, before;
    // Both ends of the step are converted, so their difference is the travel in the wheel's local
    // units however the UI is scaled.
    if (rt && engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, e.position, cam, now) &&
        engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, e.position - e.delta, cam, before)) {
        const float local = transform()->InverseTransformPoint(now).x - transform()->InverseTransformPoint(before).x;
        // The ridges are evenly spaced, so dropping whole spacings from the roll leaves the
        // picture unchanged and keeps the number small.
        m_Roll = std::fmod(m_Roll + local, m_RidgeSpacing);
        PlaceRidges();
    }
}

void FineAim::PlaceRidges() {
    const int n = static_cast<int>(m_Ridges.size());
    if (n == 0 || !(m_RidgeSpacing > 0.0f)) return;
    const float span = n * m_RidgeSpacing;
    for (int i = 0; i < n; ++i) {
        engine::Image* ridge = m_Ridges[static_cast<size_t>(i)].Get();
        if (!ridge) continue;
        // Laid out symmetrically about the centre, wrapped round the drum.
        float x = (i + 0.5f) * m_RidgeSpacing - 0.5f * span + m_Roll;
        // Adding one and a half spans keeps the fmod argument positive. With 10 ridges 16 apart
        // (span 160) and a roll of 12, the last ridge comes to 84, past the edge at 80, and wraps
        // to -76.
        x = std::fmod(x + 1.5f * span, span) - 0.5f * span;
        engine::RectTransform* r = ridge->rectTransform();
        Vector2 p = r->anchoredPosition();
        p.x = x;
        r->SetAnchoredPosition(p);
        // Opacity runs from 1 at the centre down to 0.2 at the edges, which softens the jump of a
        // ridge that wraps.
        ridge->color.a = 0.2f + 0.8f * std::cos(engine::Mathf::PI * x / span);
    }
}

}  // namespace game
