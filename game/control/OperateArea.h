#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"
#include "game/core/GameTypes.h"

namespace game {

class IAreaOperation;
class PointerOperation;
class DragOperation;
class DontDoAnyOperation;

// The transparent touch area over the table. Its operation follows the rule engine's state:
// aiming in IDLE, ball in hand in DRAG_WHITEBALL, nothing otherwise.
//
// It tells taps from drags itself. A tap is a short touch that stayed within kTapSlop of where it
// was pressed; a touch that went further is a drag from the moment it left the slop, measured from
// the press (so the first pixels turn the cue or carry the ball too), and never a tap, wherever
// it is let go.
class OperateArea : public engine::Component, public engine::IInitializePotentialDragHandler {
public:
    static constexpr float kTapSlop = 4.0f;  // pixels
    static constexpr float kTapTime = 0.5f;  // seconds of real time

    OperateArea();
    ~OperateArea() override;

    engine::Delegate1Args<engine::Vector2> m_OnDragBegin, m_OnDrag, m_OnDragEnd, m_OnClick;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ChangeOperationType(GlobalState state);
    void SetOpeartion(IAreaOperation* operation);

    void OnAreaDragBegin(engine::PointerEventData& e);
    void OnAreaDrag(engine::PointerEventData& e);
    void OnAreaDragEnd(engine::PointerEventData& e);
    void OnAreaPointerClick(engine::PointerEventData& e);
    // A press on the area: the drag starts with the first move, this component judges the slop.
    void OnInitializePotentialDrag(engine::PointerEventData& e) override;

    void RoundBegin(int playerID);

    IAreaOperation* current() const { return m_Operation; }
    PointerOperation* pointerOperation();
    DragOperation* dragOperation();
    DontDoAnyOperation* dontDoAnyOperation();
    bool dragging() const { return m_Dragging; }

private:
    void CreateOperations();
    bool IsTap(const engine::PointerEventData& e) const;
    std::unique_ptr<PointerOperation> m_PointerOperation;
    std::unique_ptr<DragOperation> m_DragOperation;
    std::unique_ptr<DontDoAnyOperation> m_DontDoAnyOperation;
    IAreaOperation* m_Operation = nullptr;
    bool m_Dragging = false;  // the touch left the tap slop: it aims (or carries) by dragging
    float m_PressTime = 0.0f;
    bool m_RoundBeginSubscribed = false;
};

}  // namespace game
