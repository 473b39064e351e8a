#include "engine/render/Input.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

namespace {
int K(KeyCode k) { return static_cast<int>(k); }
unsigned Bit(int button) { return (button >= 0 && button < 8) ? (1u << button) : 0u; }
}  // namespace

bool Input::GetMouseButton(int b) { return (s_buttons & Bit(b)) != 0; }
bool Input::GetMouseButtonDown(int b) { return (s_buttonsDown & Bit(b)) != 0; }
bool Input::GetMouseButtonUp(int b) { return (s_buttonsUp & Bit(b)) != 0; }

bool Input::GetKey(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count && s_keys[K(k)]; }
bool Input::GetKeyDown(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count && s_keysDown[K(k)]; }
bool Input::GetKeyUp(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count && s_keysUp[K(k)]; }
bool Input::anyKeyDown() {
    return s_buttonsDown != 0 || std::any_of(s_keysDown.begin(), s_keysDown.end(), [](bool b) { return b; });
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= static_cast<int>(s_touches.size())) return {};
    return s_touches[index];
}

void Input::QueuePointerDown(Vector2 p, int id) {
    InputEvent e;
    e.kind = InputEvent::Kind::PointerDown;
    e.pointerId = id;
    e.position = p;
    s_queue.push_back(e);
}
void Input::QueuePointerMove(Vector2 p, int id) {
    InputEvent e;
    e.kind = InputEvent::Kind::PointerMove;
    e.pointerId = id;
    e.position = p;
    s_queue.push_back(e);
}
void Input::QueuePointerUp(Vector2 p, int id) {
    InputEvent e;
    e.kind = InputEvent::Kind::PointerUp;
    e.pointerId = id;
    e.position = p;
    s_queue.push_back(e);
}
void Input::QueueTap(Vector2 p) {
    QueuePointerDown(p);
    QueuePointerUp(p);
}
void Input::QueueKey(KeyCode key, bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.key = key;
    e.down = down;
    s_queue.push_back(e);
}
void Input::QueueKeyPress(KeyCode key) {
    QueueKey(key, true);
    s_autoRelease.push_back(key);
}
void Input::QueueScroll(Vector2 d) {
    InputEvent e;
    e.kind = InputEvent::Kind::Scroll;
    e.scroll = d;
    e.position = s_mouse;
    s_queue.push_back(e);
}
void Input::QueueMouseButton(int button, bool down, Vector2 p) {
    if (button == 0) {
        down ? QueuePointerDown(p) : QueuePointerUp(p);
        return;
    }
    InputEvent e;
    e.kind = down ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp;
    e.pointerId = -1 - button;
    e.button = button;
    e.position = p;
    s_queue.push_back(e);
}
void Input::QueueTouch(int finger, TouchPhase phase, Vector2 p) {
    InputEvent e;
    e.kind = InputEvent::Kind::Touch;
    e.pointerId = finger;
    e.touchPhase = phase;
    e.position = p;
    s_queue.push_back(e);
}

void Input::Apply(const InputEvent& e) {
    auto touchOf = [](int id) -> Touch* {
        for (auto& t : s_touches)
            if (t.fingerId == id) return &t;
        return nullptr;
    };
    switch (e.kind) {
        case InputEvent::Kind::PointerDown:
        case InputEvent::Kind::PointerUp:
        case InputEvent::Kind::PointerMove: {
            const int button = e.pointerId < 0 ? -1 - e.pointerId : 0;
            if (e.pointerId < 0) s_mouse = e.position;
            if (e.kind == InputEvent::Kind::PointerDown) {
                s_buttons |= Bit(button);
                s_buttonsDown |= Bit(button);
            } else if (e.kind == InputEvent::Kind::PointerUp) {
                s_buttons &= ~Bit(button);
                s_buttonsUp |= Bit(button);
            }
            // The left button (or a finger) also reads as a touch, as on the phone.
            if (button == 0) {
                const int id = e.pointerId < 0 ? 0 : e.pointerId;
                Touch* t = touchOf(id);
                if (e.kind == InputEvent::Kind::PointerDown) {
                    if (!t) {
                        s_touches.push_back({});
                        t = &s_touches.back();
                    }
                    *t = {id, e.position, Vector2(0.0f), TouchPhase::Began};
                } else if (t) {
                    t->deltaPosition += e.position - t->position;
                    t->position = e.position;
                    if (e.kind == InputEvent::Kind::PointerUp) t->phase = TouchPhase::Ended;
                    else if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                }
            }
            break;
        }
        case InputEvent::Kind::Key:
            if (e.key > KeyCode::None && e.key < KeyCode::Count) {
                if (e.down && !s_keys[K(e.key)]) s_keysDown[K(e.key)] = true;
                if (!e.down && s_keys[K(e.key)]) s_keysUp[K(e.key)] = true;
                s_keys[K(e.key)] = e.down;
            }
            break;
        case InputEvent::Kind::Scroll: s_scroll += e.scroll; break;
        case InputEvent::Kind::Touch: break;
    }
}

void Input::Update() {
    const int64_t frame = Time::frameCount();
    if (frame == s_lastFrame) return;
    s_lastFrame = frame;
    if (s_pump) s_pump();

    // Touches that ended last frame go; the rest are stationary until they move.
    s_touches.erase(std::remove_if(s_touches.begin(), s_touches.end(),
                                   [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                    s_touches.end());
    for (auto& t : s_touches) {
        t.deltaPosition = Vector2(0.0f);
        if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) t.phase = TouchPhase::Stationary;
    }
    s_buttonsDown = s_buttonsUp = 0;
    std::fill(s_keysDown.begin(), s_keysDown.end(), false);
    std::fill(s_keysUp.begin(), s_keysUp.end(), false);
    s_scroll = Vector2(0.0f);

    // Keys pressed through QueueKeyPress are released one frame after the press was seen.
    for (KeyCode k : s_autoReleaseNext) QueueKey(k, false);
    s_autoReleaseNext.swap(s_autoRelease);
    s_autoRelease.clear();

    s_frameEvents.swap(s_queue);
    s_queue.clear();
    for (const auto& e : s_frameEvents) Apply(e);
}

void Input::Reset() {
    s_mouse = s_scroll = Vector2(0.0f);
    s_buttons = s_buttonsDown = s_buttonsUp = 0;
    std::fill(s_keys.begin(), s_keys.end(), false);
    std::fill(s_keysDown.begin(), s_keysDown.end(), false);
    std::fill(s_keysUp.begin(), s_keysUp.end(), false);
    s_touches.clear();
    s_queue.clear();
    s_frameEvents.clear();
    s_autoRelease.clear();
    s_autoReleaseNext.clear();
    s_lastFrame = -1;
}

}  // namespace engine
