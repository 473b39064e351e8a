#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "game/config/LevelDataIndex.h"
#include "game/rules/PoolRulesMission.h"
#include "game/sim/BattleDriver.h"
#include "game/sim/LevelChecker.h"

namespace {

std::shared_ptr<game::LevelData> BenchLevel(const char* name) {
    if (!std::getenv("POOL_DATA_DIR")) {
        const auto dir = std::filesystem::temp_directory_path() / "pool-bench-checker";
        std::filesystem::create_directories(dir);
        setenv("POOL_DATA_DIR", dir.string().c_str(), 1);
    }
    if (!std::getenv("POOL_ASSETS_DIR")) setenv("POOL_ASSETS_DIR", POOL_SOURCE_ASSETS, 1);
    return game::LevelDataIndex::Shipped()->Item(name);
}

// One step of the level checker's search: every candidate of a position tried in a battle world
// of its own (built for the level, set to the position, the shot played to its judgement). The
// positions: the start of 1-10 (a six-ball triangle to break), and of 3-20 (thirteen balls, a
// bomb, a demon and a singularity ball).
void BM_CheckerSearchStep(benchmark::State& state, const char* levelName) {
    auto level = BenchLevel(levelName);
    game::LevelCheckOptions options;
    game::LevelSearch search(level, options, 0);
    const std::vector<game::CheckedShot> candidates = search.Candidates(static_cast<int>(state.range(0)));
    int64_t tried = 0;
    for (auto _ : state) {
        for (const game::CheckedShot& shot : candidates) {
            game::LevelSearch::Preview p = search.Try(shot);
            benchmark::DoNotOptimize(p.value);
            ++tried;
        }
    }
    state.counters["candidates_per_second"] = benchmark::Counter(static_cast<double>(tried), benchmark::Counter::kIsRate);
}

// What each candidate pays before its shot: a battle world built for the level and set to the
// position.
void BM_CheckerPreviewWorld(benchmark::State& state) {
    auto level = BenchLevel("3-20");
    game::LevelSearch search(level, game::LevelCheckOptions{}, 0);
    for (auto _ : state) {
        game::BattleDriver::Options o;
        o.type = game::GameType::Mission;
        o.seed = 3;
        o.beforeBuild = [level] { game::PoolRulesMission::PinLevel(level); };
        game::BattleDriver world(o);
        search.position().Apply(world);
        benchmark::DoNotOptimize(world.rules());
    }
}
BENCHMARK(BM_CheckerPreviewWorld)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_CheckerSearchStep, Level1_10, "1-10")->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_CheckerSearchStep, Level3_20, "3-20")->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
