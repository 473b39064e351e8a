#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldLocal.h"

namespace engine {

enum class KeyCode {
    None = 0,
    Escape, Return, Space, Backspace, Tab,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftControl, RightControl,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};       // pixels, (0, 0) bottom-left
    Vector2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

// One input happening, in the order it arrived this frame. Positions in pixels, bottom-left origin.
struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Key, Scroll, Touch };
    Kind kind = Kind::PointerMove;
    int pointerId = -1;  // -1 the mouse's left button (or the first finger), finger ids otherwise
    int button = 0;
    Vector2 position{0.0f};
    KeyCode key = KeyCode::None;
    bool down = false;
    TouchPhase touchPhase = TouchPhase::Began;
    Vector2 scroll{0.0f};
};

// Mouse, touch and keyboard as the game reads them. The window's event pump (or a test) queues
// events; once a frame, before any Update, the event system applies them, so GetKeyDown and
// GetMouseButtonDown hold for exactly one frame. The mouse also stands in for touch 0, and Escape
// is the phone's back key.
class Input {
public:
    static Vector3 mousePosition() { return Vector3(S().mouse, 0.0f); }
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mouseScrollDelta() { return S().scroll; }

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    static bool backKeyDown() { return GetKeyDown(KeyCode::Escape); }

    static int touchCount() { return static_cast<int>(S().touches.size()); }
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches() { return S().touches; }

    // The events applied this frame, in order (the event system routes the pointer ones).
    static const std::vector<InputEvent>& frameEvents() { return S().frameEvents; }

    // Queueing, for the window and for tests. Screen pixels, bottom-left origin.
    static void QueuePointerDown(Vector2 position, int pointerId = -1);
    static void QueuePointerMove(Vector2 position, int pointerId = -1);
    static void QueuePointerUp(Vector2 position, int pointerId = -1);
    // Down and up in the same frame: a tap (click) without movement.
    static void QueueTap(Vector2 position);
    static void QueueKey(KeyCode key, bool down);
    // Down now, released by itself in the next frame (a key tap).
    static void QueueKeyPress(KeyCode key);
    static void QueueScroll(Vector2 delta);
    static void QueueMouseButton(int button, bool down, Vector2 position);  // buttons 1 and 2 too
    static void QueueTouch(int fingerId, TouchPhase phase, Vector2 position);

    // The window's pump, run at the start of Update().
    static void SetPump(std::function<void()> pump) { S().pump = std::move(pump); }
    // Applies the queue; once per frame (a second call in the same frame does nothing).
    static void Update();
    static void Reset();

private:
    static void Apply(const InputEvent& e);
    // What one world has been told: each world reads its own input (the window feeds the world it
    // was opened in), so a world run beside it never takes its clicks.
    struct State {
        Vector2 mouse{0.0f};
        Vector2 scroll{0.0f};
        unsigned buttons = 0, buttonsDown = 0, buttonsUp = 0;
        std::vector<bool> keys = std::vector<bool>(static_cast<int>(KeyCode::Count), false);
        std::vector<bool> keysDown = std::vector<bool>(static_cast<int>(KeyCode::Count), false);
        std::vector<bool> keysUp = std::vector<bool>(static_cast<int>(KeyCode::Count), false);
        std::vector<Touch> touches;
        std::vector<InputEvent> queue, frameEvents;
        std::vector<KeyCode> autoRelease, autoReleaseNext;
        std::function<void()> pump;
        int64_t lastFrame = -1;
    };
    static State& S() { return *s_state; }
    static inline WorldLocal<State> s_state;
};

}  // namespace engine
