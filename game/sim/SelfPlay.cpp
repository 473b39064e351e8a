#include "game/sim/SelfPlay.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/physics/Rigidbody.h"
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
#include "game/core/TableGeometry.h"
#include "game/ui/TopMenuStandard.h"

namespace game {

using engine::Json;
namespace TG = TableGeometry;

namespace {

// A run's figures; the JSON a run prints is exactly these, so shares of a run add up by reading
// their JSON back.
struct Totals {
    int games = 0, finished = 0, shots = 0, pots = 0, winsByBreaker = 0, offTable = 0, stuck = 0, attempts = 0, aiPots = 0;
    std::map<int, int> fouls;
    double simSeconds = 0;

    Json ToJson(double wallSeconds) const {
        Json out = Json::object();
        out["games"] = games;
        out["finished"] = finished;
        out["shots"] = shots;
        out["pots"] = pots;
        Json f = Json::object();
        for (const auto& [id, n] : fouls) f[std::to_string(id)] = n;
        out["fouls"] = f;
        out["wins_by_breaker"] = winsByBreaker;
        out["mean_shots_per_game"] = games > 0 ? static_cast<double>(shots) / games : 0.0;
        out["balls_off_table"] = offTable;
        out["stuck_turns"] = stuck;
        out["ai_attempts"] = attempts;
        out["ai_pots"] = aiPots;
        out["sim_seconds"] = simSeconds;
        out["wall_seconds"] = wallSeconds;
        return out;
    }

    void Add(const Json& j) {
        games += j.value("games", 0);
        finished += j.value("finished", 0);
        shots += j.value("shots", 0);
        pots += j.value("pots", 0);
        winsByBreaker += j.value("wins_by_breaker", 0);
        offTable += j.value("balls_off_table", 0);
        stuck += j.value("stuck_turns", 0);
        attempts += j.value("ai_attempts", 0);
        aiPots += j.value("ai_pots", 0);
        simSeconds += j.value("sim_seconds", 0.0);
        if (auto it = j.find("fouls"); it != j.end() && it->is_object())
            for (const auto& [id, n] : it->items()) fouls[std::atoi(id.c_str())] += n.get<int>();
    }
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

// What still moves after a stuck shot, for whoever looks into it: `pool selfplay` with this seed
// and the game's number replays it.
void LogStuckTurn(uint64_t seed, int shot) {
    std::string text = "selfplay: game seed " + std::to_string(seed) + ", shot " + std::to_string(shot) + " never came to rest;";
    if (Pools* pools = Pools::Instance())
        for (PoolBall* b : pools->BallsArray()) {
            if (!b || !b->body() || b->BallState() != PoolBall::State::ROLL) continue;
            const engine::Vector3 p = b->position(), v = b->body()->velocity();
            char line[160];
            std::snprintf(line, sizeof line, " ball %d at (%.3f, %.3f, %.3f) moving (%.3f, %.3f, %.3f);", b->GetBallID(), p.x, p.y,
                          p.z, v.x, v.y, v.z);
            text += line;
        }
    engine::LoggerHelper::Warning(text, false);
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
            LogStuckTurn(seed, shots);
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
    for (int g = std::max(0, o.firstGame); g < o.games; g += std::max(1, o.stride), ++t.games)
        PlayOneGame(o, o.seed * 1000003ull + static_cast<uint64_t>(g), t);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    RegisterScenes();  // the standard type back to two people
    return t.ToJson(wall);
}

Json MergeSelfPlay(const std::vector<Json>& parts, double wallSeconds) {
    Totals t;
    for (const Json& p : parts) t.Add(p);
    return t.ToJson(wallSeconds);
}

namespace {

// Runs the shares in worker processes of this same program and adds up what they print.
std::optional<Json> RunInWorkers(const SelfPlayOptions& o) {
    const auto wallStart = std::chrono::steady_clock::now();
    struct Worker {
        pid_t pid = -1;
        int out = -1;
        std::string text;
    };
    std::vector<Worker> workers;
    for (int k = 0; k < o.jobs && k < o.games; ++k) {
        int fds[2];
        if (pipe(fds) != 0) return std::nullopt;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        char degree[32];
        std::snprintf(degree, sizeof degree, "%.9g", static_cast<double>(o.degree));
        std::vector<std::string> argv = {"pool", "selfplay", "--games", std::to_string(o.games), "--seed", std::to_string(o.seed),
                                         "--degree", degree, "--rebound-hit", o.reboundHit ? "1" : "0", "--rebound-pocket",
                                         o.reboundPocket ? "1" : "0", "--first-game", std::to_string(k), "--stride",
                                         std::to_string(std::min(o.jobs, o.games))};
        std::vector<char*> cargs;
        for (std::string& a : argv) cargs.push_back(a.data());
        cargs.push_back(nullptr);
        // Each worker keeps its own store and log, beside the run's.
        const char* base = std::getenv("POOL_DATA_DIR");
        std::string dataDir = std::string("POOL_DATA_DIR=") + (base ? base : ".") + "/worker-" + std::to_string(k);
        std::vector<char*> env;
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "POOL_DATA_DIR=", 14) != 0) env.push_back(*e);
        env.push_back(dataDir.data());
        env.push_back(nullptr);
        Worker w;
        const int rc = posix_spawn(&w.pid, "/proc/self/exe", &actions, nullptr, cargs.data(), env.data());
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            close(fds[0]);
            return std::nullopt;
        }
        w.out = fds[0];
        workers.push_back(w);
    }
    // Each worker prints one short line at its end, well within a pipe's buffer: read them in turn.
    std::vector<Json> parts;
    bool ok = true;
    for (Worker& w : workers) {
        char buf[4096];
        ssize_t n;
        while ((n = read(w.out, buf, sizeof buf)) > 0) w.text.append(buf, static_cast<size_t>(n));
        close(w.out);
        int status = 0;
        waitpid(w.pid, &status, 0);
        auto part = engine::ParseJson(w.text);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !part || !part->is_object()) {
            std::fprintf(stderr, "pool selfplay: a worker failed (exit %d)\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
            ok = false;
            continue;
        }
        parts.push_back(*part);
    }
    if (!ok) return std::nullopt;
    return MergeSelfPlay(parts, std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
}

}  // namespace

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
        else if (a == "--jobs" && v >= 1 && v <= 256 && v == std::floor(v)) o.jobs = static_cast<int>(v);
        else if (a == "--first-game" && v >= 0 && v == std::floor(v)) o.firstGame = static_cast<int>(v);
        else if (a == "--stride" && v >= 1 && v == std::floor(v)) o.stride = static_cast<int>(v);
        else {
            std::fprintf(stderr,
                         "pool selfplay: bad argument %s %s\nusage: pool selfplay --games N [--seed S] [--degree D] "
                         "[--rebound-hit 0|1] [--rebound-pocket 0|1] [--jobs J]\n",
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
    if (o.jobs > 1 && o.games > 1) {
        auto merged = RunInWorkers(o);
        if (!merged) return 1;
        std::printf("%s\n", merged->dump().c_str());
        return 0;
    }
    std::printf("%s\n", RunSelfPlay(o).dump().c_str());
    return 0;
}

}  // namespace game
