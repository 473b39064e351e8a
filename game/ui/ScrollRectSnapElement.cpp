/*
 * Brings a horizontal scroller to rest on one of its elements through a small state machine. A
 * drag sets Drag, its end sets PrepareToSnapping, and Update then waits for the scroll to slow
 * before it picks the nearest element. Snap2Element measures the way at the end of the frame and
 * sets Snapping, after which Update eases the content there and returns to None. Initialize has to
 * list the elements first, because Snap2Element does nothing before that.
 */
#include "game/ui/ScrollRectSnapElement.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/EaseOutCubic.h"

namespace game {

void ScrollRectSnapElement::Awake() {
    if (m_SnapAtAwake) Initialize();
}

void ScrollRectSnapElement::Initialize() {
    // References that are already set are kept; the empty ones are looked up on this object.
    if (!m_ScrollRect) m_ScrollRect = gameObject()->GetComponent<engine::ScrollRect>();
    if (!m_ScrollRectTrans) m_ScrollRectTrans = gameObject()->GetComponent<engine::RectTransform>();
    if (!m_RectContentTrans && m_ScrollRect) m_RectContentTrans = m_ScrollRect->content;
    m_ElementList.clear();
    if (engine::RectTransform* content = m_RectContentTrans.Get())
        for (engine::Transform* child : content->transform()->children()) m_ElementList.emplace_back(child);
    m_Step = SnappingStep::None;
    m_Initialized = true;
}

// The callback comes first, so it can still fill the content and call Initialize before the snap
// to element 0 is tried.
void ScrollRectSnapElement::OnEnable() {
    if (onSnapElementObjectEnable) onSnapElementObjectEnable();
    Snap2Element(0);
}

float ScrollRectSnapElement::ElementX(engine::Transform* element) const {
    engine::RectTransform* view = m_ScrollRectTrans.Get();
    if (!element || !view) return 0.0f;
    // The middle of the element's rect, wherever its pivot is (a grid puts it in a corner).
    engine::Vector3 world = element->position();
    if (auto* rt = element->gameObject()->GetComponent<engine::RectTransform>())
        world = element->TransformPoint(engine::Vector3(rt->rect().center(), 0.0f));
    // In the view's own space, so the result is signed: negative lies left of the view's origin,
    // positive right of it.
    return view->transform()->InverseTransformPoint(world).x;
}

float ScrollRectSnapElement::ContentX() const {
    engine::RectTransform* content = m_RectContentTrans.Get();
    return content ? content->anchoredPosition().x : 0.0f;
}

void ScrollRectSnapElement::SetContentX(float x) {
    engine::RectTransform* content = m_RectContentTrans.Get();
    if (!content) return;
    content->SetAnchoredPosition({x, content->anchoredPosition().y});
}

// Relies on the list running from left to right. With elements at -500, -100 and 300 and a centre
// of 0, d is 500, 100 and -300: the third is farther than 100, so the loop stops and returns 1.
// Inactive or missing elements are passed over.
int ScrollRectSnapElement::GetNearestIndex(float center) const {
    int taken = -1;
    float best = FLT_MAX;
    for (int i = 0; i < static_cast<int>(m_ElementList.size()); ++i) {
        engine::Transform* e = m_ElementList[i].Get();
        if (!e || !e->gameObject()->activeSelf()) continue;
        const float d = center - ElementX(e);
        if (std::abs(d) > best) break;
        taken = i;
        best = d;  // signed on purpose: past the centre every further element is farther
    }
    return taken;
}

// Without an element it returns 0 and leaves the focus alone. Otherwise the result is the shift
// that would centre the element: one at 120 gives -120.
float ScrollRectSnapElement::GetNearestX(float center) {
    const int i = GetNearestIndex(center);
    if (i < 0) return 0.0f;
    m_FocusedElement = m_ElementList[i].Get();
    return center - ElementX(m_ElementList[i].Get());
}

void ScrollRectSnapElement::Snap2Element(int index) {
    if (!m_Initialized || m_ElementList.empty() || !gameObject()->activeInHierarchy()) return;
    if (index < 0 || index > static_cast<int>(m_ElementList.size()) - 1) return;
    // Where the element lies is known once this frame's layout has run.
    StartRoutine([](ScrollRectSnapElement* self, int i) -> engine::Routine {
        // self and i are parameters, not captures, because a coroutine copies its parameters into
        // its frame, while the captures of this temporary lambda would be gone after the wait.
        co_await engine::FrameEnd{};
        engine::Transform* element = self->m_ElementList[i].Get();
        if (!element) co_return;
        self->m_FromHorizontalPosition = self->ContentX();
        // Moving the content by the element's negated offset centres it: content at -100 with the
        // element at 250 goes to -350.
        self->m_ToHorizontalPosition = self->m_FromHorizontalPosition - self->ElementX(element);
        self->m_FocusedElement = element;
        if (engine::ScrollRect* s = self->m_ScrollRect.Get()) s->StopMovement();
        self->m_Time = 0.0f;
        self->m_CurrentIndex = i;
        if (LevelIndexUI* dots = self->m_LevelIndexUI.Get()) dots->SetLightOn(i);
        self->m_Step = SnappingStep::Snapping;
    }(this, index));
}

void ScrollRectSnapElement::Update() {
    engine::ScrollRect* scroll = m_ScrollRect.Get();
    if (m_Step == SnappingStep::PrepareToSnapping) {
        // Above the threshold the step stays as it is and the test repeats next frame, so the
        // scroll's own inertia runs down first.
        if (!scroll || std::abs(scroll->velocity().x) <= m_SpeedThreshold) {
            const int nearest = GetNearestIndex(0.0f);
            m_Step = SnappingStep::None;
            if (nearest >= 0) Snap2Element(nearest);
        }
    } else if (m_Step == SnappingStep::Snapping) {
        // t is taken before the time is added, so the first frame draws the start position.
        // Clamping makes the last frame use exactly 1, and a snap time of 0 jumps straight to the
        // target.
        const float t = m_SnapTime > 0 ? std::clamp(m_Time / m_SnapTime, 0.0f, 1.0f) : 1.0f;
        m_Time += engine::Time::unscaledDeltaTime();
        SetContentX(EaseOutCubic(m_FromHorizontalPosition, m_ToHorizontalPosition, t));
        // Stopped in each frame of the ease, or leftover velocity would pull the content off the
        // curve.
        if (scroll) scroll->StopMovement();
        if (t >= 1.0f) {
            m_Step = SnappingStep::None;
            if (onSnapElementComplete) onSnapElementComplete(m_FocusedElement.Get());
        }
    }
}

void ScrollRectSnapElement::OnBeginDrag(engine::PointerEventData&) { m_Step = SnappingStep::Drag; }

void ScrollRectSnapElement::OnEndDrag(engine::PointerEventData&) {
    // A snap that began during the drag keeps its step and runs to its end.
    if (m_Step == SnappingStep::None || m_Step == SnappingStep::Drag) m_Step = SnappingStep::PrepareToSnapping;
}

// Distance here is the absolute world x, so -3, 1 and 0 sort in that order and a missing element
// counts as 0. The sort changes m_ElementList itself, so indexes refer to the new order
// afterwards.
void ScrollRectSnapElement::CalcuImageDeeps() {
    auto worldX = [](const engine::Handle<engine::Transform>& h) {
        engine::Transform* t = h.Get();
        return t ? std::abs(t->position().x) : 0.0f;
    };
    // A plain exchange sort, as few elements as a carousel holds.
    for (size_t i = 0; i < m_ElementList.size(); ++i)
        for (size_t j = i + 1; j < m_ElementList.size(); ++j)
            if (worldX(m_ElementList[j]) > worldX(m_ElementList[i])) std::swap(m_ElementList[i], m_ElementList[j]);
    // Later siblings draw over earlier ones, which puts the smallest distance on top.
    for (size_t i = 0; i < m_ElementList.size(); ++i)
        if (engine::Transform* t = m_ElementList[i].Get()) t->SetSiblingIndex(static_cast<int>(i));
}

}  // namespace game
