#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Paths.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextGenerator.h"
#include "game/art/BallArt.h"
#include "tests/game/art/RenderDemo.h"

using namespace engine;

namespace {

// The whole start-up atlas from a fresh font: every character of the shipped text plus the literals.
void BM_GlyphAtlasBuild(benchmark::State& state) {
    const std::u32string chars = Font::CollectCharacters(Paths::ResourcesPath());
    std::string utf8;
    for (char32_t c : chars) utf8 += EncodeUtf8(c);
    for (auto _ : state) {
        auto font = Font::Load("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2, 48);
        font->logOnDemand = false;
        benchmark::DoNotOptimize(font->RequestCharacters(utf8));
    }
    state.counters["glyphs"] = static_cast<double>(chars.size());
}
BENCHMARK(BM_GlyphAtlasBuild)->Unit(benchmark::kMillisecond);

void BM_TextLayoutRich(benchmark::State& state) {
    Font& f = *Font::Default();
    TextSettings s;
    s.fontSize = 30;
    s.extents = {600, 200};
    const std::string text = "轮到你了，请击打<color=#ffd24a>全色球</color>（1–7号）。<size=40>犯规</size>将给对手自由球，连续三次犯规判负。";
    for (auto _ : state) benchmark::DoNotOptimize(TextGenerator::Layout(f, text, s).glyphs.size());
}
BENCHMARK(BM_TextLayoutRich);

void BM_BallTexture512(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(game::BallTexture(static_cast<int>(state.range(0)), 512).rgba.data());
}
BENCHMARK(BM_BallTexture512)->Arg(3)->Arg(11)->Unit(benchmark::kMillisecond);

// One full frame of the render demo at 1280x720 on whatever GL is there (llvmpipe here), drawn
// every time in full (no skipping of unchanged frames, no kept layers) and waited for.
void BM_DemoSceneFrame(benchmark::State& state) {
    World world;
    auto* window = world.AddSubsystem<Window>();
    if (!window->Open("bench", 1280, 720, false)) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    auto* renderer = world.AddSubsystem<RenderSystem>();
    renderer->skipUnchangedFrames = false;
    renderer->useLayerCache = false;  // every camera and overlay drawn in full, every frame
    demo::BuildRenderDemo();
    world.Frame(1.0f / 60);
    renderer->Finish();
    for (auto _ : state) {
        world.Frame(1.0f / 60);
        renderer->Finish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = renderer->stats().drawCalls;
    window->Close();
}
BENCHMARK(BM_DemoSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The same frame when nothing moved: only the check that it is unchanged runs.
void BM_DemoSceneIdleFrame(benchmark::State& state) {
    World world;
    auto* window = world.AddSubsystem<Window>();
    if (!window->Open("bench", 1280, 720, false)) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    world.AddSubsystem<RenderSystem>();
    demo::BuildRenderDemo();
    world.Frame(1.0f / 60);
    for (auto _ : state) world.Frame(1.0f / 60);
    window->Close();
}
BENCHMARK(BM_DemoSceneIdleFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
