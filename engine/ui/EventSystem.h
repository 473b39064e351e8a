#pragma once
#include <map>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/core/WorldLocal.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Canvas;
class Graphic;

// Routes pointer input to the UI at the start of each frame, before any Update: it applies Input's
// queue, lays out the canvases, then for each pointer event finds the topmost graphic that takes
// raycasts (highest canvas sortingOrder first, then the last drawn) and delivers down, up, click,
// begin drag, drag and end drag to the handlers above it. A press that turns into a drag (it moved
// dragThreshold pixels) gets no click. Added by the Application with its window, or by the first
// canvas of a world.
class EventSystem : public Subsystem {
public:
    EventSystem();
    ~EventSystem() override;
    static EventSystem* current();

    float dragThreshold = 10.0f;  // pixels

    void BeginFrame() override;

    // Every graphic under the screen point that takes raycasts, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;
    // The topmost hit, or an invalid result.
    RaycastResult Raycast(Vector2 screenPosition) const;
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // The object a pointer is pressing, or null.
    GameObject* pressedObject(int pointerId = -1) const;

    // Finds the receiver of an event type from `go` upwards (as the routing does).
    static GameObject* GetEventHandler(GameObject* go, PointerEventType type);
    // Delivers one event to the handlers on `go` itself; true when something took it.
    static bool Execute(GameObject* go, PointerEventData& e, PointerEventType type);

private:
    struct Pointer {
        PointerEventData data;
        bool pressed = false;
    };
    void ProcessPointerEvent(const struct InputEvent& ev);
    void PointerDown(Pointer& p);
    void PointerMove(Pointer& p);
    void PointerUp(Pointer& p);
    void UpdateEnter(PointerEventData& p, GameObject* hit);
    std::map<int, Pointer> m_pointers;
    static inline WorldLocal<EventSystem*> s_current{nullptr};
};

}  // namespace engine
