/*
 * Measures how long the computer player takes to choose a shot, once on an open table and once in
 * a mid-game position. Each benchmark builds a DecisionTable, which drives a real battle to the
 * point where a decision is due, and then repeats only the collect and decide steps.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "game/ai/AIPlayer.h"
#include "game/rules/PoolRulesStandard.h"
#include "game/sim/BattleDriver.h"

namespace {

// A battle world for the benchmark, in a data folder of its own (the games must not touch the
// player's records).
game::BattleDriver::Options BenchTable() {
    if (!std::getenv("POOL_DATA_DIR")) {
        const auto dir = std::filesystem::temp_directory_path() / "pool-bench-ai";
        std::filesystem::create_directories(dir);
        setenv("POOL_DATA_DIR", dir.string().c_str(), 1);
    }
    game::BattleDriver::Options o;
    o.type = game::GameType::AI;
    // A fixed seed, so that each run starts from the same setup.
    o.seed = 11;
    return o;
}

// One decision (collect + decide) of the computer on the real table, headless.
struct DecisionTable {
    // The casts rely on the AI game type set by BenchTable. Both pointers refer to objects reached
    // through driver, so they must not be used after it is gone.
    explicit DecisionTable(bool midGame) : driver(BenchTable()) {
        rules = dynamic_cast<game::PoolRulesStandard*>(driver.rules());
        ai = dynamic_cast<game::AIPlayer*>(rules->Players()[1]);
        rules->SetTurn(2);
        rules->SetState(game::GlobalState::IDLE);
        if (midGame) {
            // Seven balls scattered, the computer on stripes.
            const float spots[][3] = {{3, -2.0f, 1.2f}, {5, 1.5f, -1.6f}, {8, 3.0f, 0.4f}, {10, -3.5f, -1.0f},
                                      {12, 0.5f, 1.9f}, {13, 2.2f, 2.0f}, {15, -0.8f, -0.5f}};
            driver.HideObjectBalls();
            // Each row is a ball number and its two coordinates: {8, 3.0, 0.4} puts ball 8 at
            // (3.0, 0.4).
            for (const auto& s : spots) driver.Place(static_cast<int>(s[0]), s[1], s[2]);
            ai->SetTargetBallType(game::BallType::STRIPE);
            ai->UpdateBallIcon();
        }
        driver.Step();
        // Set again because the step runs the game and may have moved the state on.
        rules->SetState(game::GlobalState::IDLE);
    }
    game::BattleDriver driver;
    game::PoolRulesStandard* rules = nullptr;
    game::AIPlayer* ai = nullptr;
};

void RunDecisions(benchmark::State& state, bool midGame) {
    // Built outside the loop, so setup is not timed.
    DecisionTable t(midGame);
    for (auto _ : state) {
        game::DecidedMessage m = t.ai->decider()->Decide(t.ai->collector()->Collect());
        // Keeps the optimizer from discarding a decision whose result is otherwise unused.
        benchmark::DoNotOptimize(m.hitPoint);
    }
}

void BM_AIDecisionOpenTable(benchmark::State& state) { RunDecisions(state, false); }
void BM_AIDecisionMidGame(benchmark::State& state) { RunDecisions(state, true); }
BENCHMARK(BM_AIDecisionOpenTable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AIDecisionMidGame)->Unit(benchmark::kMicrosecond);

}  // namespace
