#include <benchmark/benchmark.h>

#include "game/sim/ShotSimulator.h"

namespace {

// A full break (turn 1, full power) simulated to rest through the real scene, headless.
void BM_BreakToRest(benchmark::State& state) {
    game::ShotSetup s;
    game::ParseShotSetup(R"({"rack":true,"turn":1})", R"({"aim_at":[22,0.3],"power":1})", s);
    double simSeconds = 0, wallMs = 0;
    for (auto _ : state) {
        engine::Json out = game::RunShot(s);
        simSeconds += out["sim_seconds"].get<double>();
        wallMs += out["wall_ms"].get<double>();
    }
    state.counters["sim_s_per_break"] = simSeconds / static_cast<double>(state.iterations());
    state.counters["sim_per_wall"] = simSeconds / (wallMs / 1000.0);
}
BENCHMARK(BM_BreakToRest)->Unit(benchmark::kMillisecond);

}  // namespace
