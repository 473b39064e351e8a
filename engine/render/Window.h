#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"

struct SDL_Window;

namespace engine {

// The SDL window with its OpenGL 3.3 core context. Its event pump, installed into Input while the
// window is open, feeds Input and keeps Screen's size current; Input::Update calls it (the UI's
// event system does at the start of each frame: whoever runs the loop adds one, as Application
// and the first canvas do).
class Window : public Subsystem {
public:
    Window() = default;
    ~Window() override;

    bool Open(const std::string& title, int width, int height, bool vsync = true);
    void Close();
    bool isOpen() const { return m_window != nullptr; }
    bool quitRequested() const { return m_quit; }
    void RequestQuit() { m_quit = true; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool vsync() const { return m_vsync; }

    void PumpEvents();
    void Present();

private:
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    int m_width = 0, m_height = 0;
    bool m_quit = false;
    bool m_vsync = false;
};

}  // namespace engine
