/*
 * Collects input events in a queue and once per frame turns them into the state the game polls:
 * held, pressed and released flags, mouse position, scroll and touches. The Queue functions leave
 * that state alone. Update runs the pump, clears the one-frame values, moves the queue into
 * frameEvents and passes each event to Apply, so an event queued after Update waits for the next
 * frame.
 */
#include "engine/render/Input.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

namespace {
int K(KeyCode k) { return static_cast<int>(k); }
// A button outside 0..7 maps to no bit, so queries for it read false and its events change no
// flag.
unsigned Bit(int button) { return (button >= 0 && button < 8) ? (1u << button) : 0u; }
}  // namespace

bool Input::GetMouseButton(int b) { return (S().buttons & Bit(b)) != 0; }
bool Input::GetMouseButtonDown(int b) { return (S().buttonsDown & Bit(b)) != 0; }
bool Input::GetMouseButtonUp(int b) { return (S().buttonsUp & Bit(b)) != 0; }

// The range check comes first because the key indexes a vector.
bool Input::GetKey(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count && S().keys[K(k)]; }
bool Input::GetKeyDown(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count && S().keysDown[K(k)]; }
bool Input::GetKeyUp(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count && S().keysUp[K(k)]; }
bool Input::anyKeyDown() {
    return S().buttonsDown != 0 || std::any_of(S().keysDown.begin(), S().keysDown.end(), [](bool b) { return b; });
}

Touch Input::GetTouch(int index) {
    // Out of range gives a default Touch, whose phase is Began, so check touchCount first.
    if (index < 0 || index >= static_cast<int>(S().touches.size())) return {};
    return S().touches[index];
}

void Input::QueuePointerDown(Vector2 p, int id) {
    InputEvent e;
    e.kind = InputEvent::Kind::PointerDown;
    e.pointerId = id;
    e.position = p;
    S().queue.push_back(e);
}
void Input::QueuePointerMove(Vector2 p, int id) {
    InputEvent e;
    e.kind = InputEvent::Kind::PointerMove;
    e.pointerId = id;
    e.position = p;
    S().queue.push_back(e);
}
void Input::QueuePointerUp(Vector2 p, int id) {
    InputEvent e;
    e.kind = InputEvent::Kind::PointerUp;
    e.pointerId = id;
    e.position = p;
    S().queue.push_back(e);
}
// Once applied, GetMouseButtonDown and GetMouseButtonUp are both true while GetMouseButton already
// reads false.
void Input::QueueTap(Vector2 p) {
    QueuePointerDown(p);
    QueuePointerUp(p);
}
void Input::QueueKey(KeyCode key, bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.key = key;
    e.down = down;
    S().queue.push_back(e);
}
void Input::QueueKeyPress(KeyCode key) {
    QueueKey(key, true);
    S().autoRelease.push_back(key);
}
void Input::QueueScroll(Vector2 d) {
    InputEvent e;
    e.kind = InputEvent::Kind::Scroll;
    e.scroll = d;
    // Uses the mouse position as last applied; moves still waiting in the queue are not counted.
    e.position = S().mouse;
    S().queue.push_back(e);
}
void Input::QueueMouseButton(int button, bool down, Vector2 p) {
    if (button == 0) {
        down ? QueuePointerDown(p) : QueuePointerUp(p);
        return;
    }
    InputEvent e;
    e.kind = down ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp;
    // The id encodes the button: 1 becomes -2, and Apply gets it back as -1 - (-2) = 1.
    e.pointerId = -1 - button;
    e.button = button;
    e.position = p;
    S().queue.push_back(e);
}
void Input::QueueTouch(int finger, TouchPhase phase, Vector2 p) {
    InputEvent e;
    e.kind = InputEvent::Kind::Touch;
    e.pointerId = finger;
    e.touchPhase = phase;
    e.position = p;
    S().queue.push_back(e);
}

void Input::Apply(const InputEvent& e) {
    auto touchOf = [](int id) -> Touch* {
        for (auto& t : S().touches)
            if (t.fingerId == id) return &t;
        return nullptr;
    };
    switch (e.kind) {
        case InputEvent::Kind::PointerDown:
        case InputEvent::Kind::PointerUp:
        case InputEvent::Kind::PointerMove: {
            // Ids from 0 up are fingers and act as button 0, without moving the mouse position.
            const int button = e.pointerId < 0 ? -1 - e.pointerId : 0;
            if (e.pointerId < 0) S().mouse = e.position;
            if (e.kind == InputEvent::Kind::PointerDown) {
                S().buttons |= Bit(button);
                S().buttonsDown |= Bit(button);
            } else if (e.kind == InputEvent::Kind::PointerUp) {
                S().buttons &= ~Bit(button);
                S().buttonsUp |= Bit(button);
            }
            // The left button (or a finger) also reads as a touch, as on the phone.
            if (button == 0) {
                // The mouse's left button shares the touch entry of finger 0.
                const int id = e.pointerId < 0 ? 0 : e.pointerId;
                Touch* t = touchOf(id);
                if (e.kind == InputEvent::Kind::PointerDown) {
                    // Pressing again with an id still listed restarts its entry instead of adding
                    // a second one.
                    if (!t) {
                        S().touches.push_back({});
                        t = &S().touches.back();
                    }
                    *t = {id, e.position, Vector2(0.0f), TouchPhase::Began};
                } else if (t) {
                    // Moves within one frame add up: x going 10, 13, 18 gives 3 + 5 = 8. Update
                    // zeroes the sum first.
                    t->deltaPosition += e.position - t->position;
                    t->position = e.position;
                    // Began outlasts moves in the same frame so the start is still seen, but a
                    // release replaces it, so a tap reads as Ended.
                    if (e.kind == InputEvent::Kind::PointerUp) t->phase = TouchPhase::Ended;
                    else if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                }
            }
            break;
        }
        case InputEvent::Kind::Key:
            if (e.key > KeyCode::None && e.key < KeyCode::Count) {
                // Only a change of state sets the one-frame flags, so repeated downs of a held key
                // are not new presses. The held state is written last because both tests need the
                // old value.
                if (e.down && !S().keys[K(e.key)]) S().keysDown[K(e.key)] = true;
                if (!e.down && S().keys[K(e.key)]) S().keysUp[K(e.key)] = true;
                S().keys[K(e.key)] = e.down;
            }
            break;
        case InputEvent::Kind::Scroll: S().scroll += e.scroll; break;
        case InputEvent::Kind::Touch: break;
    }
}

void Input::Update() {
    const int64_t frame = Time::frameCount();
    if (frame == S().lastFrame) return;
    S().lastFrame = frame;
    // Runs before the queue is taken, so what the pump queues is applied in this same frame.
    if (S().pump) S().pump();

    // Touches that ended last frame go; the rest are stationary until they move.
    S().touches.erase(std::remove_if(S().touches.begin(), S().touches.end(),
                                     [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                      S().touches.end());
    for (auto& t : S().touches) {
        t.deltaPosition = Vector2(0.0f);
        if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) t.phase = TouchPhase::Stationary;
    }
    // One-frame flags are cleared before the new events are applied; held buttons and keys carry
    // over.
    S().buttonsDown = S().buttonsUp = 0;
    std::fill(S().keysDown.begin(), S().keysDown.end(), false);
    std::fill(S().keysUp.begin(), S().keysUp.end(), false);
    S().scroll = Vector2(0.0f);

    // Keys pressed through QueueKeyPress are released one frame after the press was seen.
    for (KeyCode k : S().autoReleaseNext) QueueKey(k, false);
    // Keys pressed since the last Update move to autoReleaseNext, and the next Update queues their
    // release. The swap brings back the list just handled, which is cleared so no key is released
    // twice.
    S().autoReleaseNext.swap(S().autoRelease);
    S().autoRelease.clear();

    S().frameEvents.swap(S().queue);
    // After the swap the queue holds last frame's events, which would otherwise be applied again.
    S().queue.clear();
    for (const auto& e : S().frameEvents) Apply(e);
}

// Leaves the pump installed. Resetting lastFrame to -1 means an Update done earlier in this frame
// no longer blocks another.
void Input::Reset() {
    S().mouse = S().scroll = Vector2(0.0f);
    S().buttons = S().buttonsDown = S().buttonsUp = 0;
    std::fill(S().keys.begin(), S().keys.end(), false);
    std::fill(S().keysDown.begin(), S().keysDown.end(), false);
    std::fill(S().keysUp.begin(), S().keysUp.end(), false);
    S().touches.clear();
    S().queue.clear();
    S().frameEvents.clear();
    S().autoRelease.clear();
    S().autoReleaseNext.clear();
    S().lastFrame = -1;
}

}  // namespace engine
