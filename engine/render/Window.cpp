/*
 * Opens an SDL window with an OpenGL context and turns SDL's events into calls on Input, World,
 * Screen and RenderSystem. Open makes the window, then the context, reads the size in pixels and
 * last installs PumpEvents as Input's pump. From then on the pump drains SDL's queue each time
 * Input calls it, while Present shows the finished frame. Close undoes this in reverse, and the
 * destructor calls it too.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "engine/core/LoggerHelper.h"
#include "engine/core/StartupTrace.h"
#include "engine/core/World.h"
#include "engine/render/GLContext.h"
#include "engine/render/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

// Letters, digits and function keys are mapped by offset: SDLK_c is 2 past SDLK_a, so it becomes
// KeyCode::A + 2. This needs KeyCode to keep A to Z, Alpha0 to Alpha9 and F1 to F12 consecutive
// and in order. Keys without a mapping give None, which PumpEvents drops.
KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_AC_BACK: return KeyCode::Escape;  // the phone's back key
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        default: return KeyCode::None;
    }
}

}  // namespace

Window::~Window() { Close(); }

bool Window::Open(const std::string& title, int width, int height, bool vsync) {
    // Real touches also arrive as mouse events (the first finger is the pointer); the mouse does not
    // fake touches, since Input already reads the left button as touch 0.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        LoggerHelper::Error(std::string("SDL video init failed: ") + SDL_GetError(), false);
        return false;
    }
    StartupTrace::Mark("video subsystem");
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both; changing them later has no effect on what already exists.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        LoggerHelper::Error(std::string("window could not be created: ") + SDL_GetError(), false);
        return false;
    }
    StartupTrace::Mark("window created");
    // SDL also makes the new context current on this thread, which the swap interval and
    // glGetString calls below depend on.
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        LoggerHelper::Error(std::string("OpenGL 3.3 context could not be created: ") + SDL_GetError(), false);
        Close();
        return false;
    }
    StartupTrace::Mark("GL context");
    // Texture::EnsureUploaded returns 0 while GLContext::current() is 0, and uploads afresh when
    // the current context differs from the one it last used.
    GLContext::Begin();
    // SDL returns 0 when it accepts the interval, so m_vsync tells whether vsync was granted, not
    // just whether it was asked for.
    m_vsync = vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync) SDL_GL_SetSwapInterval(0);
    // The width and height passed in are window points; on a high-DPI display the drawable can be
    // larger, and m_width and m_height hold its pixels.
    SDL_GL_GetDrawableSize(m_window, &m_width, &m_height);
    Screen::SetSize(m_width, m_height);
    LoggerHelper::Info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
                           reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + (m_vsync ? ", vsync" : ", no vsync"),
                       false);
    // The lambda keeps a bare this, so the window must stay at the same address until Close
    // removes the pump.
    Input::SetPump([this] { PumpEvents(); });
    return true;
}

// Can be called repeatedly, since the pointers are cleared at the end and a second call finds
// nothing to release. Open also uses it to clean up when only the window was created. The pump
// goes first so that Input no longer calls into a closing window.
void Window::Close() {
    if (m_window) Input::SetPump(nullptr);
    if (m_context) {
        // Ended before the context is deleted, because Texture's destructor compares its own
        // context with GLContext::current() to decide whether to call glDeleteTextures.
        GLContext::End();
        SDL_GL_DeleteContext(m_context);
    }
    if (m_window) SDL_DestroyWindow(m_window);
    m_context = nullptr;
    m_window = nullptr;
}

void Window::PumpEvents() {
    if (!m_window) return;
    World* world = World::Current();
    int winW = 1, winH = 1;
    SDL_GetWindowSize(m_window, &winW, &winH);
    // Mouse coordinates come in window points, top-left origin; the game wants drawable pixels
    // with the origin at the bottom-left.
    auto toScreen = [&](int x, int y) {
        // In an 800x600 window with a 1600x1200 drawable both scales are 2, so the point (100, 50)
        // becomes (200, 1100). A window reporting zero size falls back to a scale of 1 instead of
        // dividing by zero.
        const float sx = winW > 0 ? static_cast<float>(m_width) / winW : 1.0f;
        const float sy = winH > 0 ? static_cast<float>(m_height) / winH : 1.0f;
        return Vector2(x * sx, m_height - y * sy);
    };
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            // Only sets a flag; the window stays open until the code running the loop reads
            // quitRequested and acts on it.
            case SDL_QUIT: m_quit = true; break;
            case SDL_APP_WILLENTERBACKGROUND: if (world) world->SendApplicationPause(true); break;
            case SDL_APP_DIDENTERFOREGROUND: if (world) world->SendApplicationPause(false); break;
            // Minimising and restoring send the same pause calls as an app going to the background
            // and coming back, while focus changes are reported separately.
            case SDL_WINDOWEVENT:
                if (!world) break;
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world->SendApplicationFocus(false);
                else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world->SendApplicationFocus(true);
                else if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) world->SendApplicationPause(true);
                else if (ev.window.event == SDL_WINDOWEVENT_RESTORED) world->SendApplicationPause(false);
                else if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) RenderSystem::RequestRedraw();
                else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    RenderSystem::RequestRedraw();
                    // The size is asked for again because the event carries window points, whereas
                    // Screen and toScreen work in drawable pixels.
                    SDL_GL_GetDrawableSize(m_window, &m_width, &m_height);
                    Screen::SetSize(m_width, m_height);
                }
                break;
            case SDL_MOUSEMOTION: Input::QueuePointerMove(toScreen(ev.motion.x, ev.motion.y)); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Left is 0 and right is 1; the middle button and any extra side buttons all share
                // 2.
                const int b = ev.button.button == SDL_BUTTON_LEFT ? 0 : ev.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                Input::QueueMouseButton(b, ev.type == SDL_MOUSEBUTTONDOWN, toScreen(ev.button.x, ev.button.y));
                break;
            }
            case SDL_MOUSEWHEEL: Input::QueueScroll(Vector2(ev.wheel.x, ev.wheel.y)); break;
            // Touches arrive as mouse events (the first finger is the pointer), so the finger events
            // themselves are not routed again.
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Holding a key makes SDL send repeated key-downs; dropping them leaves Input one
                // press and one release.
                if (ev.key.repeat) break;
                if (KeyCode k = MapKey(ev.key.keysym.sym); k != KeyCode::None) Input::QueueKey(k, ev.type == SDL_KEYDOWN);
                break;
            default: break;
        }
    }
}

// With a swap interval of 1 this call can block until the display's next refresh, which then paces
// the loop.
void Window::Present() {
    if (m_window) SDL_GL_SwapWindow(m_window);
}

}  // namespace engine
