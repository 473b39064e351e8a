/*
 * Eases a grid's content to a whole number of cells after a drag. Awake works out the cell pitch,
 * the drag handlers set the flags that Update waits on, and Update starts one tween to the offset
 * that SnapOffset returns.
 */
#include "game/ui/ScrollRectSnapElements.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace game {

// Rounds to the nearest multiple, an exact half going down: with a gap of 100, -260 gives 300 and
// -250 gives 200. A gap of 0 or less returns the rounded distance unsnapped, which also avoids a
// division by zero.
int ScrollRectSnapElements::SnapOffset(float x, int gap) {
    int n = static_cast<int>(std::lround(std::abs(x)));
    if (gap <= 0) return n;
    const int rest = n % gap;
    n -= rest;
    if (rest > gap / 2) n += gap;
    return n;
}

void ScrollRectSnapElements::Awake() {
    if (!m_ScrollRect) m_ScrollRect = gameObject()->GetComponent<engine::ScrollRect>();
    engine::RectTransform* content = m_ScrollRect ? m_ScrollRect->content.Get() : nullptr;
    auto* grid = content ? content->gameObject()->GetComponent<engine::GridLayoutGroup>() : nullptr;
    if (!grid) {
        engine::LoggerHelper::Error("No grid layout group component attach at the scroll rect content !");
        return;
    }
    m_Gap = static_cast<int>(grid->cellSize.x + grid->spacing.x);
}

void ScrollRectSnapElements::OnBeginDrag(engine::PointerEventData&) {
    m_Dragging = true;
    m_Pending = true;
    // A tween still running would pull the content against the finger.
    if (m_Tween) m_Tween->Kill();
}

void ScrollRectSnapElements::OnEndDrag(engine::PointerEventData&) { m_Dragging = false; }

void ScrollRectSnapElements::Update() {
    engine::ScrollRect* scroll = m_ScrollRect.Get();
    engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (!content || m_Dragging || !m_Pending || std::abs(scroll->velocity().x) > m_SpeedThreshold) return;
    // Cleared so that a drag leads to one tween, not a new one every frame.
    m_Pending = false;
    const int n = SnapOffset(content->anchoredPosition().x, m_Gap);
    scroll->StopMovement();
    engine::Handle<engine::RectTransform> c(content);
    engine::Handle<engine::ScrollRect> s(scroll);
    m_Tween = engine::Tweens::To<float>(
        [c] { return c ? c->anchoredPosition().x : 0.0f; },
        [c, s](float x) {
            // The content may be destroyed while the tween runs, so both objects are reached
            // through handles.
            if (!c) return;
            c->SetAnchoredPosition({x, c->anchoredPosition().y});
            if (s) s->StopMovement();
        },
        static_cast<float>(-n), m_SnapTime, content);
    m_Tween->SetEase(engine::Ease::OutCubic)->SetUnscaled();
}

}  // namespace game
