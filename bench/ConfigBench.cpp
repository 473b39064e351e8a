#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "game/config/LevelDataIndex.h"
#include "game/config/OrvLocalizationConfiguration.h"
#include "game/config/RankInfo.h"
#include "game/config/Utils.h"

namespace {

void UseSourceAssets() { setenv("POOL_ASSETS_DIR", POOL_SOURCE_ASSETS, 0); }

// Reading the shipped localization table (about 160 rows, five languages) at start-up.
void BM_ParseLocalizationTable(benchmark::State& state) {
    UseSourceAssets();
    engine::World world;
    const std::string text = engine::Resources::LoadText(game::OrvLocalizationConfiguration::TABLE_PATH).value_or("");
    auto* loc = engine::GameObject::Create("Loc")->AddComponent<game::OrvLocalizationConfiguration>(text);
    for (auto _ : state) {
        loc->Reload(text);
        benchmark::DoNotOptimize(loc->dicTable().size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseLocalizationTable)->Unit(benchmark::kMicrosecond);

// One text fetched by id, as every HUD message does.
void BM_GetLocalizedText(benchmark::State& state) {
    UseSourceAssets();
    engine::World world;
    engine::GameObject::Create("Loc")->AddComponent<game::OrvLocalizationConfiguration>();
    for (auto _ : state) benchmark::DoNotOptimize(game::OrvLocalizationConfiguration::GetValue(409));
}
BENCHMARK(BM_GetLocalizedText);

// The largest row table, "Cfg/Rank" (120 rows), text to records.
void BM_LoadRankTable(benchmark::State& state) {
    UseSourceAssets();
    const std::string text = game::Utils::LoadResource("Cfg/Rank");
    for (auto _ : state) benchmark::DoNotOptimize(game::Utils::LoadXMLText<game::RankInfo>(text).size());
}
BENCHMARK(BM_LoadRankTable)->Unit(benchmark::kMicrosecond);

// The level index with its 60 level assets, from disk.
void BM_LoadLevelIndex(benchmark::State& state) {
    UseSourceAssets();
    for (auto _ : state) benchmark::DoNotOptimize(game::LevelDataIndex::Load()->Count());
}
BENCHMARK(BM_LoadLevelIndex)->Unit(benchmark::kMicrosecond);

}  // namespace
