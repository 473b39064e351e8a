/*
 * Turns the frame's input events into pointer events on UI objects. BeginFrame updates input, lays
 * out the canvases and passes each event to ProcessPointerEvent, which keeps one Pointer state per
 * id and runs the down, move and up steps on it. Those steps raycast for the topmost graphic,
 * climb from it with GetEventHandler to an object that takes the event, and deliver through
 * Execute. The press, drag and hover targets stay in the pointer's data between events, which
 * links a press to its later drag, up and click.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

EventSystem::EventSystem() {
    s_current = this;
    Input::Reset();
}

EventSystem::~EventSystem() {
    // A newer system may have taken over already; its pointer must stay.
    if (s_current == this) s_current = nullptr;
}

EventSystem* EventSystem::current() { return s_current; }

void EventSystem::BeginFrame() {
    s_current = this;
    Input::Update();
    // Layout comes before the events so that their raycasts see rects that fit the current screen
    // size.
    Canvas::UpdateAll();
    for (const InputEvent& ev : Input::frameEvents()) ProcessPointerEvent(ev);
}

// Hits come out topmost first: canvases and the graphics in each are gathered in draw order and
// read backwards. The draw flag and alpha are ignored, so a mask's hidden graphic or a fully
// transparent one can still be hit.
std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
    std::vector<RaycastResult> out;
    std::vector<Canvas*> canvases = Canvas::AllRoots();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        Camera* cam = canvas->eventCamera();
        if (cam && !cam->pixelRect().Contains(screen)) continue;
        struct Entry {
            Graphic* g;
            CanvasNodeState st;
        };
        std::vector<Entry> entries;
        canvas->ForEachGraphic([&](Graphic* g, const CanvasNodeState& st, bool) {
            if (g->raycastTarget && st.blocksRaycasts) entries.push_back({g, st});
        });
        for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
            if (e->st.clipped && !e->st.clip.Contains(screen)) continue;
            RectTransform* rt = e->g->rectTransform();
            Vector3 world;
            if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, screen, cam, world)) continue;
            const Vector2 local(rt->transform()->InverseTransformPoint(world));
            if (!e->g->RaycastLocal(local)) continue;
            RaycastResult r;
            r.gameObject = e->g->gameObject();
            r.worldPosition = world;
            r.screenPosition = screen;
            r.eventCamera = cam;
            out.push_back(r);
        }
    }
    return out;
}

RaycastResult EventSystem::Raycast(Vector2 screen) const {
    auto all = RaycastAll(screen);
    return all.empty() ? RaycastResult{} : all.front();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    const Vector2 p = it != m_pointers.end() ? it->second.data.position : Vector2(Input::mousePosition());
    return Raycast(p).isValid();
}

GameObject* EventSystem::pressedObject(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    return it == m_pointers.end() ? nullptr : it->second.data.pointerPress.Get();
}

namespace {

template <class I>
bool Accepts(Component* c, PointerEventType type) {
    auto* h = dynamic_cast<I*>(c);
    return h && h->AcceptsPointerEvent(type);
}

bool ComponentTakes(Component* c, PointerEventType type) {
    switch (type) {
        case PointerEventType::Enter: return Accepts<IPointerEnterHandler>(c, type);
        case PointerEventType::Exit: return Accepts<IPointerExitHandler>(c, type);
        case PointerEventType::Down: return Accepts<IPointerDownHandler>(c, type);
        case PointerEventType::Up: return Accepts<IPointerUpHandler>(c, type);
        case PointerEventType::Click: return Accepts<IPointerClickHandler>(c, type);
        case PointerEventType::InitializePotentialDrag: return Accepts<IInitializePotentialDragHandler>(c, type);
        case PointerEventType::BeginDrag: return Accepts<IBeginDragHandler>(c, type);
        case PointerEventType::Drag: return Accepts<IDragHandler>(c, type);
        case PointerEventType::EndDrag: return Accepts<IEndDragHandler>(c, type);
        case PointerEventType::Scroll: return Accepts<IScrollHandler>(c, type);
    }
    return false;
}

// The casts are not checked: the component must have passed ComponentTakes for the same type.
void Deliver(Component* c, PointerEventData& e, PointerEventType type) {
    switch (type) {
        case PointerEventType::Enter: dynamic_cast<IPointerEnterHandler*>(c)->OnPointerEnter(e); break;
        case PointerEventType::Exit: dynamic_cast<IPointerExitHandler*>(c)->OnPointerExit(e); break;
        case PointerEventType::Down: dynamic_cast<IPointerDownHandler*>(c)->OnPointerDown(e); break;
        case PointerEventType::Up: dynamic_cast<IPointerUpHandler*>(c)->OnPointerUp(e); break;
        case PointerEventType::Click: dynamic_cast<IPointerClickHandler*>(c)->OnPointerClick(e); break;
        case PointerEventType::InitializePotentialDrag:
            dynamic_cast<IInitializePotentialDragHandler*>(c)->OnInitializePotentialDrag(e);
            break;
        case PointerEventType::BeginDrag: dynamic_cast<IBeginDragHandler*>(c)->OnBeginDrag(e); break;
        case PointerEventType::Drag: dynamic_cast<IDragHandler*>(c)->OnDrag(e); break;
        case PointerEventType::EndDrag: dynamic_cast<IEndDragHandler*>(c)->OnEndDrag(e); break;
        case PointerEventType::Scroll: dynamic_cast<IScrollHandler*>(c)->OnScroll(e); break;
    }
}

bool HasHandler(GameObject* go, PointerEventType type) {
    for (const auto& c : go->components())
        if (!c->IsDestroyPending() && c->isActiveAndEnabled() && ComponentTakes(c.get(), type)) return true;
    return false;
}

}  // namespace

// The nearest object wins, starting with go itself, so a label inside a button resolves to the
// button when the label takes no such event.
GameObject* EventSystem::GetEventHandler(GameObject* go, PointerEventType type) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (HasHandler(t->gameObject(), type)) return t->gameObject();
    return nullptr;
}

bool EventSystem::Execute(GameObject* go, PointerEventData& e, PointerEventType type) {
    if (!go) return false;
    // Handlers may add or remove components: collect first, then deliver to the ones still alive.
    std::vector<Handle<Component>> targets;
    for (const auto& c : go->components())
        if (!c->IsDestroyPending() && c->isActiveAndEnabled() && ComponentTakes(c.get(), type)) targets.emplace_back(c.get());
    // The handles are resolved again before each call, as an earlier handler may have destroyed or
    // disabled a later target. The result says that targets were found, even if none was left to
    // call.
    for (auto& h : targets)
        if (Component* c = h.Get(); c && c->isActiveAndEnabled()) Deliver(c, e, type);
    return !targets.empty();
}

void EventSystem::ProcessPointerEvent(const InputEvent& ev) {
    if (ev.kind == InputEvent::Kind::Scroll) {
        PointerEventData d;
        d.position = ev.position;
        d.scrollDelta = ev.scroll;
        d.pointerCurrentRaycast = Raycast(ev.position);
        if (GameObject* h = GetEventHandler(d.pointerCurrentRaycast.gameObject.Get(), PointerEventType::Scroll))
            Execute(h, d, PointerEventType::Scroll);
        return;
    }
    if (ev.kind != InputEvent::Kind::PointerDown && ev.kind != InputEvent::Kind::PointerMove &&
        ev.kind != InputEvent::Kind::PointerUp)
        return;
    if (ev.button != 0) return;  // the UI answers the left button and fingers
    Pointer& p = m_pointers[ev.pointerId];
    p.data.pointerId = ev.pointerId;
    // Taken before position is overwritten: from (100, 50) to (110, 45) gives (10, -5). A press
    // gets zero instead, since the jump from the last known place is not a movement of this press.
    p.data.delta = ev.position - p.data.position;
    if (ev.kind == InputEvent::Kind::PointerDown) p.data.delta = Vector2(0.0f);
    p.data.position = ev.position;
    p.data.used = false;
    switch (ev.kind) {
        case InputEvent::Kind::PointerDown: PointerDown(p); break;
        case InputEvent::Kind::PointerMove: PointerMove(p); break;
        case InputEvent::Kind::PointerUp: PointerUp(p); break;
        default: break;
    }
}

// Exit goes out while pointerEnter still names the old object, then Enter with the new one. What
// is compared is the hit object, not its handler, so moving between two children of one handler
// sends it both events.
void EventSystem::UpdateEnter(PointerEventData& d, GameObject* hit) {
    GameObject* old = d.pointerEnter.Get();
    if (old == hit) return;
    if (old)
        if (GameObject* h = GetEventHandler(old, PointerEventType::Exit)) Execute(h, d, PointerEventType::Exit);
    d.pointerEnter = hit;
    if (hit)
        if (GameObject* h = GetEventHandler(hit, PointerEventType::Enter)) Execute(h, d, PointerEventType::Enter);
}

void EventSystem::PointerDown(Pointer& p) {
    PointerEventData& d = p.data;
    if (p.pressed) PointerUp(p);  // a lost release: finish the old press first
    p.pressed = true;
    d.pressPosition = d.position;
    d.eligibleForClick = true;
    d.dragging = false;
    d.useDragThreshold = true;
    d.pointerCurrentRaycast = Raycast(d.position);
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    GameObject* hit = d.pointerCurrentRaycast.gameObject.Get();
    UpdateEnter(d, hit);
    // The object that takes Down becomes the press target; if none does, the nearest click handler
    // stands in, so a click-only component can still be matched on release.
    GameObject* press = GetEventHandler(hit, PointerEventType::Down);
    if (press) Execute(press, d, PointerEventType::Down);
    else press = GetEventHandler(hit, PointerEventType::Click);
    d.pointerPress = press;
    d.rawPointerPress = hit;
    // The drag target is fixed here, independently of the press target, and is told before any
    // movement counts as a drag.
    d.pointerDrag = GetEventHandler(hit, PointerEventType::Drag);
    if (GameObject* drag = d.pointerDrag.Get()) Execute(drag, d, PointerEventType::InitializePotentialDrag);
}

void EventSystem::PointerMove(Pointer& p) {
    PointerEventData& d = p.data;
    d.pointerCurrentRaycast = Raycast(d.position);
    UpdateEnter(d, d.pointerCurrentRaycast.gameObject.Get());
    if (!p.pressed) return;
    GameObject* drag = d.pointerDrag.Get();
    if (!drag) return;
    // Measured from the press point, not the last move, so slow drags add up: with a threshold of
    // 10, an offset of (6, 8) is exactly enough. With useDragThreshold off, any movement starts
    // the drag.
    const float moved = glm::length(d.position - d.pressPosition);
    if (!d.dragging && (d.useDragThreshold ? moved >= dragThreshold : moved > 0.0f)) {
        Execute(drag, d, PointerEventType::BeginDrag);
        d.dragging = true;
        // A press that became a drag is no longer a click.
        d.eligibleForClick = false;
        // A press target other than the drag target gets its Up now and is forgotten, so release
        // sends it nothing more: a button inside a scrolled list lets go once the list starts to
        // drag.
        if (d.pointerPress.Get() != drag) {
            if (GameObject* press = d.pointerPress.Get()) Execute(press, d, PointerEventType::Up);
            d.pointerPress.Reset();
            d.rawPointerPress.Reset();
        }
    }
    // The handle is read again because the handlers just called may have destroyed the drag
    // target.
    if (d.dragging)
        if (GameObject* dr = d.pointerDrag.Get()) Execute(dr, d, PointerEventType::Drag);
}

void EventSystem::PointerUp(Pointer& p) {
    PointerEventData& d = p.data;
    // Ignores a release without a press, which also keeps Up from being sent twice.
    if (!p.pressed) return;
    p.pressed = false;
    d.pointerCurrentRaycast = Raycast(d.position);
    GameObject* over = d.pointerCurrentRaycast.gameObject.Get();
    GameObject* press = d.pointerPress.Get();
    if (press) Execute(press, d, PointerEventType::Up);
    GameObject* clickHandler = GetEventHandler(over, PointerEventType::Click);
    // The release must be over the object that took the press, so sliding off a button before
    // letting go cancels the click.
    if (press && d.eligibleForClick && press == clickHandler) {
        // After a pause, clicks at 1.0, 1.2 and 1.6 seconds count 1, 2, 1, because the last gap is
        // 0.4. Unscaled time keeps this independent of the game's time scale.
        d.clickCount = (Time::unscaledTime() - d.clickTime < 0.3f) ? d.clickCount + 1 : 1;
        d.clickTime = Time::unscaledTime();
        Execute(press, d, PointerEventType::Click);
    }
    // EndDrag follows Up, and the targets are cleared only afterwards, so handlers can still read
    // them from the event.
    if (d.dragging)
        if (GameObject* drag = d.pointerDrag.Get()) Execute(drag, d, PointerEventType::EndDrag);
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    d.pointerDrag.Reset();
    if (d.pointerId >= 0) UpdateEnter(d, nullptr);  // a lifted finger is over nothing
}

}  // namespace engine
