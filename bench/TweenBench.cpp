#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

// Driving N running transform tweens for one frame (looping, so the count stays put).
void BM_TweenUpdate(benchmark::State& state) {
    engine::World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* go = engine::GameObject::Create(std::string("t").append(std::to_string(i)));
        engine::Tweens::LocalMove(go->transform(), {1, 2, 3}, 0.5f)
            ->SetEase(engine::Ease::OutCubic)
            ->SetLoops(-1, engine::LoopType::Yoyo);
    }
    engine::TweenManager* m = engine::TweenManager::Get();
    for (auto _ : state) m->Update(1.0f / 60.0f, 1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenUpdate)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Making a short panel fade-in and letting it run out, as a HUD does many times a minute.
void BM_TweenCreateAndFinish(benchmark::State& state) {
    engine::World world;
    auto* go = engine::GameObject::Create("panel");
    engine::TweenManager* m = engine::TweenManager::Get();
    for (auto _ : state) {
        engine::Tweens::Scale(go->transform(), 1.0f, 0.05f)->SetEase(engine::Ease::OutBack);
        for (int i = 0; i < 4; ++i) m->Update(1.0f / 60.0f, 1.0f / 60.0f);
    }
}
BENCHMARK(BM_TweenCreateAndFinish)->Unit(benchmark::kMicrosecond);

}  // namespace
