#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/ai/AIPlayer.h"
#include "game/rules/PoolRulesStandard.h"
#include "game/scenes/GameScenes.h"
#include "game/table/GameManager.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"
#include "game/core/TableGeometry.h"

namespace {

// One decision (collect + decide) of the computer on the real table, headless.
struct DecisionTable {
    explicit DecisionTable(bool midGame) {
        if (!std::getenv("POOL_DATA_DIR")) {
            const auto dir = std::filesystem::temp_directory_path() / "pool-bench-ai";
            std::filesystem::create_directories(dir);
            setenv("POOL_DATA_DIR", dir.string().c_str(), 1);
        }
        engine::Random::InitState(11);
        game::SetSceneVisuals(false);
        game::RegisterScenes();
        game::GameManager::GType = game::GameType::AI;
        world.LoadSceneNow(game::kBattleScene);
        world.Frame(1.0f / 60.0f);
        rules = dynamic_cast<game::PoolRulesStandard*>(game::GameManager::Rules());
        ai = dynamic_cast<game::AIPlayer*>(rules->Players()[1]);
        rules->SetTurn(2);
        rules->SetState(game::GlobalState::IDLE);
        if (midGame) {
            // Seven balls scattered, the computer on stripes.
            game::Pools* pools = game::Pools::Instance();
            const float spots[][3] = {{3, -2.0f, 1.2f}, {5, 1.5f, -1.6f}, {8, 3.0f, 0.4f}, {10, -3.5f, -1.0f},
                                      {12, 0.5f, 1.9f}, {13, 2.2f, 2.0f}, {15, -0.8f, -0.5f}};
            for (game::PoolBall* b : pools->BallsArray())
                if (b && b->GetBallID() != 0) b->Hide();
            for (const auto& s : spots) {
                game::PoolBall* b = pools->Ball(static_cast<int>(s[0]));
                b->Display();
                b->ResetState({s[1], game::TableGeometry::BallRadius, s[2]}, b->transform()->rotation());
            }
            ai->SetTargetBallType(game::BallType::STRIPE);
            ai->UpdateBallIcon();
        }
        world.Frame(1.0f / 60.0f);
        rules->SetState(game::GlobalState::IDLE);
    }
    engine::World world;
    game::PoolRulesStandard* rules = nullptr;
    game::AIPlayer* ai = nullptr;
};

void RunDecisions(benchmark::State& state, bool midGame) {
    DecisionTable t(midGame);
    for (auto _ : state) {
        game::DecidedMessage m = t.ai->decider()->Decide(t.ai->collector()->Collect());
        benchmark::DoNotOptimize(m.hitPoint);
    }
}

void BM_AIDecisionOpenTable(benchmark::State& state) { RunDecisions(state, false); }
void BM_AIDecisionMidGame(benchmark::State& state) { RunDecisions(state, true); }
BENCHMARK(BM_AIDecisionOpenTable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AIDecisionMidGame)->Unit(benchmark::kMicrosecond);

}  // namespace
