#include "game/control/OperateArea.h"

#include <typeinfo>

#include "engine/core/Time.h"
#include "game/control/DontDoAnyOperation.h"
#include "game/control/DragOperation.h"
#include "game/control/PointerOperation.h"
#include "game/control/PoolCue.h"
#include "game/rules/PoolRulesBase.h"
#include "game/table/Pools.h"

namespace game {

OperateArea::OperateArea() = default;
OperateArea::~OperateArea() = default;

void OperateArea::Awake() {
    PoolRulesBase::onNewTurn.Add(this, &OperateArea::RoundBegin);
    m_RoundBeginSubscribed = true;
}

void OperateArea::Start() { CreateOperations(); }

void OperateArea::OnDestroy() {
    if (m_RoundBeginSubscribed) PoolRulesBase::onNewTurn.Remove(this, &OperateArea::RoundBegin);
    m_RoundBeginSubscribed = false;
}

// The rules may set their first state before this component's Start; the operations are made on
// first need then.
void OperateArea::CreateOperations() {
    if (m_PointerOperation) return;
    Pools* pools = Pools::Instance();
    m_PointerOperation = std::make_unique<PointerOperation>();
    m_DragOperation = std::make_unique<DragOperation>(pools ? pools->CueBall() : nullptr);
    m_DontDoAnyOperation = std::make_unique<DontDoAnyOperation>();
}

PointerOperation* OperateArea::pointerOperation() {
    CreateOperations();
    return m_PointerOperation.get();
}
DragOperation* OperateArea::dragOperation() {
    CreateOperations();
    return m_DragOperation.get();
}
DontDoAnyOperation* OperateArea::dontDoAnyOperation() {
    CreateOperations();
    return m_DontDoAnyOperation.get();
}

void OperateArea::ChangeOperationType(GlobalState state) {
    CreateOperations();
    if (state == GlobalState::IDLE) SetOpeartion(m_PointerOperation.get());
    else if (state == GlobalState::DRAG_WHITEBALL) SetOpeartion(m_DragOperation.get());
    else SetOpeartion(m_DontDoAnyOperation.get());
}

void OperateArea::SetOpeartion(IAreaOperation* operation) {
    if (!operation) return;
    if (m_Operation && typeid(*m_Operation) == typeid(*operation)) return;
    if (m_Operation) m_Operation->End();
    m_Operation = operation;
    m_OnDrag.Clear();
    m_OnClick.Clear();
    m_OnDragBegin.Clear();
    m_OnDragEnd.Clear();
    m_OnDrag.Add(this, [operation](engine::Vector2 p) { operation->Drag(p); });
    m_OnClick.Add(this, [operation](engine::Vector2 p) { operation->Click(p); });
    m_OnDragBegin.Add(this, [operation](engine::Vector2 p) { operation->DragBegin(p); });
    m_OnDragEnd.Add(this, [operation](engine::Vector2 p) { operation->DragEnd(p); });
    operation->Begin();
}

void OperateArea::OnInitializePotentialDrag(engine::PointerEventData& e) {
    e.useDragThreshold = false;
    m_Dragging = false;
    m_PressTime = engine::Time::unscaledTime();
}

bool OperateArea::IsTap(const engine::PointerEventData& e) const {
    return !m_Dragging && glm::length(e.position - e.pressPosition) <= kTapSlop &&
           engine::Time::unscaledTime() - m_PressTime <= kTapTime;
}

// The event system's drag begins with the first move (its first Drag follows at once); the
// operation's only once the touch leaves the slop.
void OperateArea::OnAreaDragBegin(engine::PointerEventData&) {}

void OperateArea::OnAreaDrag(engine::PointerEventData& e) {
    if (!m_Dragging) {
        if (glm::length(e.position - e.pressPosition) <= kTapSlop) return;
        m_Dragging = true;
        m_OnDragBegin.Invoke(e.pressPosition);
    }
    m_OnDrag.Invoke(e.position);
}

// A touch that wobbled within the slop ends as a drag for the event system; here it is a tap.
void OperateArea::OnAreaDragEnd(engine::PointerEventData& e) {
    if (m_Dragging) m_OnDragEnd.Invoke(e.position);
    else if (IsTap(e)) m_OnClick.Invoke(e.position);
    m_Dragging = false;
}

void OperateArea::OnAreaPointerClick(engine::PointerEventData& e) {
    if (IsTap(e)) m_OnClick.Invoke(e.position);
}

// Every turn starts aimed at the nearest ball the player may hit first, not wherever the last
// shot left the cue (after a pot, often straight into the pocket by the cue ball). The first turn
// of a scene starts from the reset cue when there is nothing to aim at.
void OperateArea::RoundBegin(int turn) {
    Pools* pools = Pools::Instance();
    PoolCue* cue = pools ? pools->Cue() : nullptr;
    if (cue && turn <= 1) cue->Reset();
    PointerOperation::AimAtNearestLegalBall();
}

}  // namespace game
