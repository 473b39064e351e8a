/*
 * Times the engine's frame loop over components whose hooks do almost no arithmetic, so the figure
 * is mostly the cost of reaching them.
 */
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

class Spinner : public engine::Component {
public:
    void Update() override { m_angle += 1.0f; }
    void LateUpdate() override { m_angle *= 0.999f; }
    float m_angle = 0;
};

class Counter : public engine::Component {
public:
    void Update() override { ++m_frames; }
    int m_frames = 0;
};

// One frame of 1,000 objects with two components each (frame hooks only): the engine's own cost.
void BM_Frame1000Objects(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 1000; ++i) {
        auto* go = engine::GameObject::Create("o" + std::to_string(i));
        go->AddComponent<Spinner>();
        go->AddComponent<Counter>();
    }
    // Whatever the first frame does once for new objects stays out of the timing.
    world.Frame(1.0f / 60.0f);
    for (auto _ : state) world.Frame(1.0f / 60.0f);
    // 1000 objects × 2 components, so the rate counts components, not hook calls.
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_Frame1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
