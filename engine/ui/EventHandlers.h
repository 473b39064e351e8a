#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

// Components that want pointer events implement these. The event goes to the first component up
// the hierarchy from the hit object that implements the interface and accepts that event.
enum class PointerEventType { Enter, Exit, Down, Up, Click, InitializePotentialDrag, BeginDrag, Drag, EndDrag, Scroll };

class IEventReceiver {
public:
    virtual ~IEventReceiver() = default;
    // A receiver may decline an event type it implements (an EventTrigger without listeners).
    virtual bool AcceptsPointerEvent(PointerEventType) const { return true; }
};
class IPointerEnterHandler : public virtual IEventReceiver {
public:
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventReceiver {
public:
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler : public virtual IEventReceiver {
public:
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventReceiver {
public:
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler : public virtual IEventReceiver {
public:
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventReceiver {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventReceiver {
public:
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventReceiver {
public:
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventReceiver {
public:
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler : public virtual IEventReceiver {
public:
    virtual void OnScroll(PointerEventData& e) = 0;
};

}  // namespace engine
