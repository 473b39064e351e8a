#include "engine/render/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "engine/core/LoggerHelper.h"
#include "engine/core/World.h"

namespace engine {

Window::~Window() { Close(); }

bool Window::Open(const std::string& title, int width, int height) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        LoggerHelper::Error(std::string("SDL video init failed: ") + SDL_GetError(), false);
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!m_window) {
        LoggerHelper::Error(std::string("window could not be created: ") + SDL_GetError(), false);
        return false;
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        LoggerHelper::Error(std::string("OpenGL 3.3 context could not be created: ") + SDL_GetError(), false);
        Close();
        return false;
    }
    SDL_GL_SetSwapInterval(1);
    SDL_GL_GetDrawableSize(m_window, &m_width, &m_height);
    LoggerHelper::Info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
                           reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                       false);
    return true;
}

void Window::Close() {
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    m_context = nullptr;
    m_window = nullptr;
}

void Window::BeginFrame() {
    SDL_Event ev;
    World* world = World::Current();
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT: m_quit = true; break;
            case SDL_APP_WILLENTERBACKGROUND: world->SendApplicationPause(true); break;
            case SDL_APP_DIDENTERFOREGROUND: world->SendApplicationPause(false); break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world->SendApplicationFocus(false);
                else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world->SendApplicationFocus(true);
                else if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) world->SendApplicationPause(true);
                else if (ev.window.event == SDL_WINDOWEVENT_RESTORED) world->SendApplicationPause(false);
                else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SDL_GL_GetDrawableSize(m_window, &m_width, &m_height);
                break;
            default: break;
        }
    }
}

void Window::Draw() {
    if (!m_window) return;
    glViewport(0, 0, m_width, m_height);
    glClearColor(m_clear.r, m_clear.g, m_clear.b, m_clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(m_window);
}

}  // namespace engine
