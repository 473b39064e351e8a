#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "engine/io/KeyValueStore.h"
#include "game/core/ConstantData.h"
#include "game/core/Stamina.h"
#include "game/meta/EternalNode.h"

namespace {

// A store in a fresh folder of its own, holding what a played-in store holds (records as JSON).
struct ScratchStore {
    std::string dir;
    std::unique_ptr<engine::KeyValueStore> store;
    ScratchStore() {
        dir = (std::filesystem::temp_directory_path() / ("pool-bench-store-" + std::to_string(getpid()))).string();
        std::filesystem::remove_all(dir);
        store = std::make_unique<engine::KeyValueStore>(dir + "/prefs.sqlite");
        store->SetString("MissionRecords", std::string(6000, 'x'));
        store->SetString("item.dat", std::string(800, 'y'));
        for (int i = 0; i < 30; ++i) store->SetInt("key" + std::to_string(i), i);
        store->Save();
    }
    ~ScratchStore() {
        store.reset();
        std::filesystem::remove_all(dir);
    }
};

// One value changed and committed, back to back with no pause: a burst far beyond anything the
// game makes. The mean includes the log being folded back; in such a burst the background falls
// behind and a save now and then folds it back itself (the worst case).
void BM_StoreSave(benchmark::State& state) {
    ScratchStore s;
    float t = 0;
    double worst = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        t += 1.0f / 60.0f;
        s.store->SetFloat("PhysicalTime", t);
        benchmark::DoNotOptimize(s.store->Save());
        worst = std::max(worst, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    // The slowest single save (a checkpoint's), against a 60 fps frame of 16,667 us.
    state.counters["worst_us"] = worst;
}
BENCHMARK(BM_StoreSave)->Unit(benchmark::kMicrosecond);

// The same save at a steady pace (the argument: milliseconds between saves; the game commits the
// timers once a second and the rest on events): only the saves are timed. Once the background
// checkpoints keep up, no save waits for one.
void BM_StoreSavePaced(benchmark::State& state) {
    ScratchStore s;
    float t = 0;
    double worst = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        t += 1.0f / 60.0f;
        s.store->SetFloat("PhysicalTime", t);
        benchmark::DoNotOptimize(s.store->Save());
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        worst = std::max(worst, us);
        state.SetIterationTime(us * 1e-6);
        usleep(static_cast<useconds_t>(state.range(0) * 1000));
    }
    state.counters["worst_us"] = worst;
    state.counters["checkpoints"] = s.store->checkpointsDone();
}
BENCHMARK(BM_StoreSavePaced)->UseManualTime()->Iterations(3000)->Arg(2)->Arg(20)->Unit(benchmark::kMicrosecond);

// A Save with nothing changed since the last one.
void BM_StoreSaveClean(benchmark::State& state) {
    ScratchStore s;
    for (auto _ : state) benchmark::DoNotOptimize(s.store->Save());
}
BENCHMARK(BM_StoreSaveClean)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// One frame of a world whose persistent node recovers stamina (its timers change every frame),
// against the same world with the stamina full (nothing to store): the difference is what the
// per-frame store write costs the frame loop.
void StaminaFrame(benchmark::State& state, int stamina, float adTimer) {
    ScratchStore scratch;
    setenv("POOL_DATA_DIR", scratch.dir.c_str(), 1);
    engine::KeyValueStore::ResetInstance();
    game::ConstantData::ResetForTests();
    {
    engine::World world;
    game::EternalNode::Create();
    game::Stamina::Instance().Set(stamina);
    game::EternalNode::Instance()->SetWatchingAdBtnRiseRecover(adTimer);
    world.Frame(1.0f / 60.0f);
    for (auto _ : state) {
        world.Frame(1.0f / 60.0f);
        // Keep it recovering: a point every 600 s would otherwise fill it in the long runs.
        if (game::Stamina::Instance().value() != stamina) game::Stamina::Instance().Set(stamina);
    }
    }
    engine::KeyValueStore::ResetInstance();
    unsetenv("POOL_DATA_DIR");
}
void BM_FrameStaminaRecovering(benchmark::State& state) { StaminaFrame(state, 10, 0); }
void BM_FrameStaminaFull(benchmark::State& state) { StaminaFrame(state, 20, 1800); }
BENCHMARK(BM_FrameStaminaRecovering)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameStaminaFull)->Unit(benchmark::kMicrosecond);

}  // namespace
