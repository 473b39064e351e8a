#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"
#include "game/core/GameTypes.h"

namespace game {

class IAreaOperation;
class PointerOperation;
class DragOperation;
class DontDoAnyOperation;

// The transparent touch area over the table. Its operation follows the rule engine's state:
// aiming in IDLE, ball in hand in DRAG_WHITEBALL, nothing otherwise.
class OperateArea : public engine::Component {
public:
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

    void RoundBegin(int playerID);

    IAreaOperation* current() const { return m_Operation; }
    PointerOperation* pointerOperation();
    DragOperation* dragOperation();
    DontDoAnyOperation* dontDoAnyOperation();
    bool dragging() const { return m_Dragging; }

private:
    void CreateOperations();
    std::unique_ptr<PointerOperation> m_PointerOperation;
    std::unique_ptr<DragOperation> m_DragOperation;
    std::unique_ptr<DontDoAnyOperation> m_DontDoAnyOperation;
    IAreaOperation* m_Operation = nullptr;
    bool m_Dragging = false;
    bool m_RoundBeginSubscribed = false;
};

}  // namespace game
