#include "game/sim/SelfPlay.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/ai/AIPlayer.h"
#include "game/rules/PoolRulesMultiple.h"
#include "game/rules/TableReport.h"
#include "game/scenes/GameScenes.h"
#include "game/table/GameManager.h"
#include "game/table/PocketTrigger.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"
#include "game/table/TableGeometry.h"
#include "game/ui/TopMenuStandard.h"

namespace game {

using engine::Json;
namespace TG = TableGeometry;

namespace {

struct Totals {
    int finished = 0, shots = 0, pots = 0, winsByBreaker = 0, offTable = 0, stuck = 0, attempts = 0, aiPots = 0;
    std::map<int, int> fouls;
    double simSeconds = 0;
};

// A ball neither potted nor hidden must lie on the bed once the balls have stopped. Each ball that
// left it counts once per game, however many turns it then lies there.
int BallsOffTable(std::set<int>& counted) {
    int n = 0;
    Pools* pools = Pools::Instance();
    if (!pools) return 0;
    for (PoolBall* b : pools->BallsArray()) {
        if (!b || PoolBall::IsDisabled(b->BallState())) continue;
        const engine::Vector3 p = b->position();
        const float slack = 0.01f;
        if (std::fabs(p.x) > TG::HalfLength + slack || std::fabs(p.z) > TG::HalfWidth + slack ||
            std::fabs(p.y - TG::BallRadius) > TG::BallRadius) {
            if (counted.insert(b->GetBallID()).second) ++n;
        }
    }
    return n;
}

void PlayOneGame(const SelfPlayOptions& o, uint64_t seed, Totals& t) {
    engine::Random::InitState(seed);
    engine::World world;
    world.LoadSceneNow(kBattleScene);
    const float dt = 1.0f / 60.0f;
    world.Frame(dt);
    auto* rules = dynamic_cast<PoolRulesStandard*>(GameManager::Rules());
    if (!rules) return;
    const int breaker = rules->CurPlayerIndex();

    double simTime = dt, fireTime = -1, lastAction = 0;
    int shots = 0, lastTurn = rules->turn();
    bool over = false;
    int winner = -1;
    int attemptBall = -1, attemptPocket = 0;
    std::set<int> offTable;
    const int key = 0;
    PoolRulesBase::onFireBall.Add(&key, [&] {
        ++shots;
        fireTime = simTime;
        lastAction = simTime;
        attemptBall = -1;
        auto* ai = dynamic_cast<AIPlayer*>(rules->CurrentPlayer());
        if (!ai) return;
        const DecidedMessage& d = ai->lastDecision();
        if (d.potAttempt && d.targetBall && d.targetPocket) {
            ++t.attempts;
            attemptBall = d.targetBall->GetBallID();
            attemptPocket = d.targetPocket->PocketIndex();
        }
    });
    TableReport::onReport.Add(&key, [&](const TableReport& r) {
        if (r.type != TableReport::Type::PotBall || !r.ball) return;
        const int id = r.ball->GetBallID();
        if (id != 0) ++t.pots;
        if (id == attemptBall && r.pocket == attemptPocket) {
            ++t.aiPots;
            attemptBall = -1;
        }
    });
    PoolRulesBase::onGameOver.Add(&key, [&](IPlayer* w) {
        over = true;
        winner = rules->PlayerIndex(w);
    });

    for (;;) {
        world.Frame(dt);
        simTime += dt;
        if (rules->turn() != lastTurn || over) {
            lastTurn = rules->turn();
            lastAction = simTime;
            if (!over && rules->lastShotFoul()) ++t.fouls[rules->lastMessageId()];
            t.offTable += BallsOffTable(offTable);
        }
        if (over) {
            ++t.finished;
            if (winner == breaker) ++t.winsByBreaker;
            break;
        }
        if (rules->State() == GlobalState::ROLLING && simTime - fireTime > o.stuckSeconds) {
            ++t.stuck;
            break;
        }
        // A turn in which nothing happens for two minutes would never end: give the game up.
        if (shots > o.maxShots || simTime - lastAction > 120.0) break;
    }
    PoolRulesBase::onFireBall.Remove(&key);
    TableReport::onReport.Remove(&key);
    PoolRulesBase::onGameOver.Remove(&key);
    t.shots += shots;
    t.simSeconds += simTime;
}

}  // namespace

Json RunSelfPlay(const SelfPlayOptions& o) {
    SetSceneVisuals(false);
    RegisterScenes();
    // Both seats to the computer; the standard type keeps the player's AI ladder records out of it.
    GameManager::RegisterMode(GameType::Standard,
                              {TopMenuStandard::kSelfPlayTemplate,
                               [](engine::GameObject* host) -> PoolRulesBase* { return host->AddComponent<PoolRulesMultiple>(); },
                               [](engine::GameObject* menu) -> std::vector<IPlayer*> {
                                   TopMenu* m = menu ? menu->GetComponent<TopMenu>() : nullptr;
                                   return m ? m->GetPlayers() : std::vector<IPlayer*>{};
                               }});
    GameManager::GType = GameType::Standard;
    AIPlayer::degreeOffset = o.degree;
    AIPlayer::canReboundHit = o.reboundHit;
    AIPlayer::canReboundPocket = o.reboundPocket;

    Totals t;
    const auto wallStart = std::chrono::steady_clock::now();
    for (int g = 0; g < o.games; ++g) PlayOneGame(o, o.seed * 1000003ull + static_cast<uint64_t>(g), t);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    RegisterScenes();  // the standard type back to two people

    Json out = engine::Json::object();
    out["games"] = o.games;
    out["finished"] = t.finished;
    out["shots"] = t.shots;
    out["pots"] = t.pots;
    Json fouls = Json::object();
    for (const auto& [id, n] : t.fouls) fouls[std::to_string(id)] = n;
    out["fouls"] = fouls;
    out["wins_by_breaker"] = t.winsByBreaker;
    out["mean_shots_per_game"] = o.games > 0 ? static_cast<double>(t.shots) / o.games : 0.0;
    out["balls_off_table"] = t.offTable;
    out["stuck_turns"] = t.stuck;
    out["ai_attempts"] = t.attempts;
    out["ai_pots"] = t.aiPots;
    out["sim_seconds"] = t.simSeconds;
    out["wall_seconds"] = wall;
    return out;
}

int SelfPlayMain(const std::vector<std::string>& args) {
    SelfPlayOptions o;
    auto number = [](const std::string& s, double& out) {
        char* end = nullptr;
        out = std::strtod(s.c_str(), &end);
        return end && *end == 0 && !s.empty() && std::isfinite(out);
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        double v = 0;
        if (i + 1 >= args.size() || !number(args[i + 1], v)) {
            std::fprintf(stderr, "pool selfplay: %s needs a number\n", a.c_str());
            return 2;
        }
        ++i;
        if (a == "--games" && v >= 1 && v == std::floor(v)) o.games = static_cast<int>(v);
        else if (a == "--seed" && v >= 0 && v == std::floor(v)) o.seed = static_cast<uint64_t>(v);
        else if (a == "--degree" && v >= 0) o.degree = static_cast<float>(v);
        else if (a == "--rebound-hit" && (v == 0 || v == 1)) o.reboundHit = v == 1;
        else if (a == "--rebound-pocket" && (v == 0 || v == 1)) o.reboundPocket = v == 1;
        else {
            std::fprintf(stderr,
                         "pool selfplay: bad argument %s %s\nusage: pool selfplay --games N [--seed S] [--degree D] "
                         "[--rebound-hit 0|1] [--rebound-pocket 0|1]\n",
                         a.c_str(), args[i].c_str());
            return 2;
        }
    }
    // The games must not touch the player's own records.
    if (!std::getenv("POOL_DATA_DIR")) {
        std::error_code ec;
        auto dir = std::filesystem::temp_directory_path(ec) / ("pool-selfplay-" + std::to_string(o.seed));
        std::filesystem::create_directories(dir, ec);
        setenv("POOL_DATA_DIR", dir.string().c_str(), 1);
    }
    std::printf("%s\n", RunSelfPlay(o).dump().c_str());
    return 0;
}

}  // namespace game
