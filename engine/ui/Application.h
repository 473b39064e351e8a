#pragma once
#include <functional>
#include <string>

namespace engine {

class World;
class Window;
class RenderSystem;

// Runs a world frame by frame: with a window (vsync plus a frame cap, so an idle screen sleeps
// instead of spinning) or headless on a fixed clock. Can save the last frame as a PNG. It starts
// everything a windowed run needs (window, UI events, renderer, fonts), so it sits above the UI.
class Application {
public:
    struct Options {
        bool headless = false;
        long frames = -1;            // stop after this many frames; -1 runs until the window closes
        std::string screenshot;      // PNG of the last frame
        int width = 1280, height = 720;
        std::string title = "台球";
        int maxFps = 60;             // the cap while anything in the world moves; 0 leaves it to vsync alone
        int idleFps = 30;            // the cap while nothing in the world moves (only the UI, or nothing)
        float overlayOnlyHz = 15;    // how often a UI-only change (a ticking clock) is drawn without input
        bool vsync = true;
        float headlessDt = 1.0f / 60.0f;
    };

    explicit Application(Options options);
    ~Application();

    // Opens the window and the renderer (unless headless). False when no window could be opened.
    bool Init(World& world);
    // Runs the frame loop until the frame count is reached or the window closes; returns the exit code.
    int Run(World& world);

    Window* window() const { return m_window; }
    RenderSystem* renderer() const { return m_renderer; }
    // Seconds from the construction of the Application to the end of the first presented frame.
    double timeToFirstFrame() const { return m_firstFrameSeconds; }

private:
    Options m_opt;
    Window* m_window = nullptr;
    RenderSystem* m_renderer = nullptr;
    double m_startSeconds = 0;
    double m_firstFrameSeconds = -1;
};

}  // namespace engine
