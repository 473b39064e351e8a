#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"

struct SDL_Window;

namespace engine {

// The SDL window with its OpenGL 3.3 core context. As a subsystem it pumps the window's events
// at the start of each frame and presents at the end.
class Window : public Subsystem {
public:
    Window() = default;
    ~Window() override;

    bool Open(const std::string& title, int width, int height);
    void Close();
    bool isOpen() const { return m_window != nullptr; }
    bool quitRequested() const { return m_quit; }
    void RequestQuit() { m_quit = true; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    void SetClearColor(const Vector4& c) { m_clear = c; }

    void BeginFrame() override;
    void Draw() override;

private:
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    int m_width = 0, m_height = 0;
    bool m_quit = false;
    Vector4 m_clear{0.05f, 0.09f, 0.16f, 1.0f};
};

}  // namespace engine
