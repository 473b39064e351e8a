#include "engine/ui/Application.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/LoggerHelper.h"
#include "engine/core/StartupTrace.h"
#include "engine/core/World.h"
#include "engine/render/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"

namespace engine {

namespace {
double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }
}  // namespace

Application::Application(Options options) : m_opt(std::move(options)), m_startSeconds(Now()) {}

Application::~Application() = default;

bool Application::Init(World& world) {
    if (m_opt.headless) {
        if (!m_opt.screenshot.empty()) LoggerHelper::Warning("--screenshot needs drawing; ignored with --headless", false);
        return true;
    }
    m_window = world.AddSubsystem<Window>();
    if (!m_window->Open(m_opt.title, m_opt.width, m_opt.height, m_opt.vsync)) return false;
    // The event system pumps the window's events into Input at the start of each frame.
    world.GetOrAddSubsystem<EventSystem>();
    m_renderer = world.AddSubsystem<RenderSystem>();
    m_renderer->overlayOnlyHz = m_opt.overlayOnlyHz;
    return true;
}

int Application::Run(World& world) {
    const double period = m_opt.maxFps > 0 ? 1.0 / m_opt.maxFps : 0.0;
    const double idlePeriod = m_opt.idleFps > 0 ? std::max(period, 1.0 / m_opt.idleFps) : period;
    double last = Now();
    int exitCode = 0;
    for (long frame = 0; m_opt.frames < 0 || frame < m_opt.frames; ++frame) {
        const double start = Now();
        float dt = static_cast<float>(start - last);
        last = start;
        if (m_opt.headless || frame == 0) dt = m_opt.headlessDt;
        world.Frame(dt);
        if (frame == 0) StartupTrace::Mark("first frame drawn");
        const bool lastFrame = m_opt.frames >= 0 && frame + 1 == m_opt.frames;
        if (m_window) {
            if (lastFrame && !m_opt.screenshot.empty() && m_renderer) {
                if (!m_renderer->lastFrameDrawn()) {
                    // The back buffer is stale after a skipped frame: draw this one for the picture.
                    RenderSystem::RequestRedraw();
                    m_renderer->Draw();
                }
                if (WritePng(m_opt.screenshot, m_renderer->ReadPixels()))
                    LoggerHelper::Info("screenshot written to " + m_opt.screenshot, false);
                else exitCode = 1;
            }
            if (!m_renderer || m_renderer->lastFrameDrawn()) m_window->Present();
            if (m_firstFrameSeconds < 0) {
                StartupTrace::Mark("first frame presented");
                StartupTrace::Finish();
                if (StartupTrace::Wanted()) LoggerHelper::Info("start-up:\n" + StartupTrace::Report(), false);
                m_firstFrameSeconds = Now() - m_startSeconds;
                LoggerHelper::Info("first frame after " + std::to_string(static_cast<int>(m_firstFrameSeconds * 1000)) + " ms", false);
                // The first frame takes only the glyphs it shows; the rest of the start-up atlas is
                // built once it is on the screen.
                Font::Prewarm();
            }
            if (m_window->quitRequested()) break;
            // Vsync may be missing (offscreen, some drivers): the cap keeps an idle screen from spinning.
            // Input and a moving world get the full rate; a still table needs no more than the idle one.
            const bool busy = (m_renderer && m_renderer->worldMoving()) || Input::touchCount() > 0;
            const double p = busy ? period : idlePeriod;
            if (p > 0) {
                const double wait = start + p - Now();
                if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            }
        }
    }
    world.SendApplicationQuit();
    return exitCode;
}

}  // namespace engine
