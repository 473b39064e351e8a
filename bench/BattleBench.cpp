// The battle scene as the player sees it, drawn on whatever GL is there (llvmpipe offscreen here):
// what one frame costs while aiming with the shot clock running, and while balls roll after a
// break. Besides the wall time of the frame (the clock of this thread), `cpu_ms` counts the
// processor time of the whole process per frame: a software renderer works on several threads, and
// that is what a frame really costs.
//
// POOL_BENCH_SIZE=WxH draws at another size; POOL_BENCH_SHOTS=dir writes the frames as PNGs there
// (aim_WxH.png, roll_WxH.png) to look at.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

#include "engine/core/World.h"
#include "engine/render/Pixmap.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "game/control/PoolCue.h"
#include "game/control/ShotParams.h"
#include "game/core/GameTypes.h"
#include "game/rules/PoolRulesBase.h"
#include "game/scenes/GameScenes.h"
#include "game/table/GameManager.h"
#include "game/table/Pools.h"

using namespace engine;

namespace {

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

struct BattleView {
    World world;
    RenderSystem* renderer = nullptr;
    Window* window = nullptr;
    int width = 1280, height = 720;

    bool Open() {
        if (const char* s = std::getenv("POOL_BENCH_SIZE")) std::sscanf(s, "%dx%d", &width, &height);
        window = world.AddSubsystem<Window>();
        if (!window->Open("bench", width, height, false)) return false;
        world.GetOrAddSubsystem<EventSystem>();
        renderer = world.AddSubsystem<RenderSystem>();
        renderer->overlayOnlyHz = 0;  // every frame asked for is drawn
        Font::Prewarm();
        game::RegisterScenes();
        game::SetWorldSceneVisuals(true);
        game::GameManager::SetBattleType(game::GameType::Standard);
        world.LoadSceneNow(game::kBattleScene);
        Frames(40);  // the scene's cover fades out
        return game::Pools::Instance() && game::GameManager::Rules();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.0f / 60);
    }
    // Past the break, the cue ball in place, the cue pointing into the rack.
    void Aim() {
        game::GameManager::Rules()->SetTurn(2);
        game::GameManager::Rules()->SetState(game::GlobalState::IDLE);
        Frames(20);
        // The still table is smoothed once nothing has moved for a moment; not part of a frame.
        std::this_thread::sleep_for(std::chrono::milliseconds(350));
        Frames(1);
    }
    void Break() {
        game::Pools::Instance()->ResetAllBalls(false, true);
        Aim();
        game::ShotParams shot;
        shot.strength = 1.0f;
        game::Pools::CurrentCue()->Strike(shot);
        Frames(2);
    }
    bool Rolling() const { return game::GameManager::Rules()->State() == game::GlobalState::ROLLING; }
    void Shot(const char* name) {
        const char* dir = std::getenv("POOL_BENCH_SHOTS");
        if (!dir) return;
        // Drawn as the game draws it: only what changed since the frame before.
        world.Frame(1.0f / 60);
        const std::string file = std::string(dir) + "/" + name + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
        WritePng(file, renderer->ReadPixels());
    }
    ~BattleView() {
        if (window) window->Close();
    }
};

void Report(benchmark::State& state, double cpu, const RenderSystem& r) {
    state.counters["cpu_ms"] = cpu * 1000.0 / static_cast<double>(state.iterations());
    state.counters["drawCalls"] = r.stats().drawCalls;
    state.counters["uiQuads"] = r.stats().uiQuads;
}

// Aiming: nothing on the table moves, the shot clock's ring runs. Each frame is drawn as the ring
// asks (the game itself draws such frames at the ring's own rate, 15 a second).
void BM_BattleAimingFrame(benchmark::State& state) {
    BattleView v;
    if (!v.Open()) {
        state.SkipWithError("no OpenGL context or no battle scene");
        return;
    }
    v.Aim();
    v.Shot("aim");
    const double c0 = ProcessCpuSeconds();
    for (auto _ : state) {
        v.world.Frame(1.0f / 60);
        v.renderer->Finish();
    }
    Report(state, ProcessCpuSeconds() - c0, *v.renderer);
}
BENCHMARK(BM_BattleAimingFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Rolling: a full-strength break, frame after frame while the balls run; when they stop the rack
// is set up and broken again (not timed).
void BM_BattleRollingFrame(benchmark::State& state) {
    BattleView v;
    if (!v.Open()) {
        state.SkipWithError("no OpenGL context or no battle scene");
        return;
    }
    v.Break();
    v.Frames(30);
    v.Shot("roll");
    double cpu = 0;
    for (auto _ : state) {
        if (!v.Rolling()) {
            state.PauseTiming();
            v.Break();
            state.ResumeTiming();
        }
        const double c0 = ProcessCpuSeconds();
        v.world.Frame(1.0f / 60);
        v.renderer->Finish();
        cpu += ProcessCpuSeconds() - c0;
    }
    Report(state, cpu, *v.renderer);
}
BENCHMARK(BM_BattleRollingFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
