#include "engine/ui/EventTrigger.h"

namespace engine {

bool EventTrigger::AcceptsPointerEvent(PointerEventType type) const {
    switch (type) {
        case PointerEventType::Enter: return !onPointerEnter.Empty();
        case PointerEventType::Exit: return !onPointerExit.Empty();
        case PointerEventType::Down: return !onPointerDown.Empty();
        case PointerEventType::Up: return !onPointerUp.Empty();
        case PointerEventType::Click: return !onPointerClick.Empty();
        case PointerEventType::BeginDrag: return !onBeginDrag.Empty();
        // A drag listener alone still needs the begin and end of the drag to arrive here.
        case PointerEventType::Drag: return !onDrag.Empty() || !onBeginDrag.Empty() || !onEndDrag.Empty();
        case PointerEventType::EndDrag: return !onEndDrag.Empty();
        case PointerEventType::Scroll: return !onScroll.Empty();
        default: return false;
    }
}

}  // namespace engine
