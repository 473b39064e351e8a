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

// One value changed and committed: what the stamina timer does every frame while stamina
// recovers. The mean includes the WAL checkpoints that every thousand commits bring.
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
