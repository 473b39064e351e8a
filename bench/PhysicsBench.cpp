// Physics cost on the pool table: one step with 16 moving balls, one with a single ball rolling
// among sleepers, and a 10-second break.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/World.h"
#include "tests/engine/physics/TableScene.h"

namespace {

using namespace engine;

// Spreads the balls over the table, each rolling in a random direction at 1 to 6 units/s.
void Scatter(const tablescene::Table& t, std::mt19937& rng) {
    std::uniform_real_distribution<float> u(0, 1);
    for (size_t i = 0; i < t.balls.size(); ++i) {
        Rigidbody* b = t.balls[i];
        const float x = -4.5f + 9.0f * float(i % 8) / 7.0f + 0.2f * u(rng);
        const float z = (i < 8 ? -1.2f : 1.2f) + 0.3f * u(rng);
        b->transform()->SetPosition({x, tablescene::kR, z});
        const float a = 6.2832f * u(rng), s = 1 + 5 * u(rng);
        const Vector3 v(std::cos(a) * s, 0, std::sin(a) * s);
        b->SetVelocity(v);
        b->SetAngularVelocity(Vector3(v.z, 0, -v.x) / tablescene::kR);
    }
}

void BM_PhysicsStep16Balls(benchmark::State& state) {
    World world;
    const tablescene::Table table = tablescene::Build(false);
    PhysicsWorld* physics = PhysicsWorld::Current();
    std::mt19937 rng(7);
    Scatter(table, rng);
    int steps = 0;
    for (auto _ : state) {
        if (++steps % 400 == 0) {  // keep all 16 moving
            state.PauseTiming();
            Scatter(table, rng);
            state.ResumeTiming();
        }
        physics->PhysicsStep(0.002f);
    }
    state.counters["sim_s_per_wall_s"] =
        benchmark::Counter(double(state.iterations()) * 0.002, benchmark::Counter::kIsRate);
    // How many of the ball steps the fast lane took, and how many world steps Bullet itself ran.
    state.counters["fast_lane_share"] = double(physics->fastLaneBodySteps()) / (16.0 * double(physics->stepCount()));
    state.counters["bullet_share"] = double(physics->bulletSteps()) / double(physics->stepCount());
}
BENCHMARK(BM_PhysicsStep16Balls)->Unit(benchmark::kMicrosecond);

// What most of a game is: one ball rolling among fifteen at rest (asleep), 0.002 s steps.
void BM_PhysicsStepOneRolling(benchmark::State& state) {
    World world;
    const tablescene::Table table = tablescene::Build(false);
    PhysicsWorld* physics = PhysicsWorld::Current();
    for (size_t i = 1; i < table.balls.size(); ++i) table.balls[i]->Sleep();
    Rigidbody* cue = table.cue();
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(0, 1);
    auto roll = [&] {
        cue->transform()->SetPosition({-4.0f + u(rng), tablescene::kR, -1.5f + 3.0f * u(rng)});
        const Vector3 v(1.0f + u(rng), 0, 0.3f * (u(rng) - 0.5f));
        cue->SetVelocity(v);
        cue->SetAngularVelocity(Vector3(v.z, 0, -v.x) / tablescene::kR);
    };
    roll();
    int steps = 0;
    for (auto _ : state) {
        if (++steps % 400 == 0) {
            state.PauseTiming();
            roll();
            state.ResumeTiming();
        }
        physics->PhysicsStep(0.002f);
    }
    state.counters["sim_s_per_wall_s"] =
        benchmark::Counter(double(state.iterations()) * 0.002, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PhysicsStepOneRolling)->Unit(benchmark::kMicrosecond);

// The break to rest and beyond, through the frame loop with the per-step rolling resistance:
// 0.002 s steps throughout, or the game's adaptive 0.002/0.003/0.005 s steps in 60 Hz frames.
void RunBreak(benchmark::State& state, bool adaptive) {
    const float frame = adaptive ? 1.0f / 60.0f : 0.002f;
    const int frames = int(10.0f / frame + 0.5f);
    for (auto _ : state) {
        state.PauseTiming();
        {
            World world;
            const tablescene::Table table = tablescene::Build(adaptive);
            world.Frame(frame);
            tablescene::Break(table);
            state.ResumeTiming();
            for (int i = 0; i < frames; ++i) world.Frame(frame);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["sim_s_per_wall_s"] =
        benchmark::Counter(double(state.iterations()) * 10.0, benchmark::Counter::kIsRate);
}
void BM_Physics10Seconds(benchmark::State& state) { RunBreak(state, false); }
BENCHMARK(BM_Physics10Seconds)->Unit(benchmark::kMillisecond);
void BM_Physics10SecondsAdaptiveStep(benchmark::State& state) { RunBreak(state, true); }
BENCHMARK(BM_Physics10SecondsAdaptiveStep)->Unit(benchmark::kMillisecond);

// The aim and the opponent's path checks: a ball-sized sweep across the racked table.
void BM_SphereCastTable(benchmark::State& state) {
    World world;
    const tablescene::Table table = tablescene::Build(false);
    world.Frame(0.002f);
    const int mask = LayerMask::GetMask("Ball", "Outline");
    const Vector3 from = table.cue()->position();
    RaycastHit hit;
    float angle = 0;
    for (auto _ : state) {
        angle += 0.001f;
        const Vector3 dir(std::cos(angle), 0, std::sin(angle) * 0.3f);
        benchmark::DoNotOptimize(Physics::SphereCast(from, tablescene::kR - 0.003f, dir, hit, 1000, mask));
    }
}
BENCHMARK(BM_SphereCastTable)->Unit(benchmark::kMicrosecond);

}  // namespace
