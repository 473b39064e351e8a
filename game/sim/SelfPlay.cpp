/*
 * Plays whole pool games without a player at the table and sums up how they went. RunSelfPlay
 * builds a new world for each game and steps it frame by frame, while listeners on the shot, pot
 * and game-over events fill a shared set of totals. Those totals leave as JSON, and MergeSelfPlay
 * reads such JSON back to join the shares of a split run. The event lists outlive a single game,
 * so every game has to take its listeners off before its locals go.
 */
#include "game/sim/SelfPlay.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/AIPlayer.h"
#include "game/core/TableGeometry.h"
#include "game/rules/PoolRulesMultiple.h"
#include "game/rules/TableReport.h"
#include "game/sim/BattleDriver.h"
#include "game/table/GameManager.h"
#include "game/table/PocketTrigger.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"
#include "game/ui/TopMenuStandard.h"

namespace game {

using engine::Json;
namespace TG = TableGeometry;

namespace {

// A run's figures; the JSON a run prints is exactly these, so shares of a run add up by reading
// their JSON back.
struct Totals {
    // games counts every game started, finished only those that reached a game-over; the
    // difference is the games given up as stuck, idle or too long.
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

    // Sums the raw counts only. The mean is worked out again in ToJson: 60 shots in 2 games and 60
    // in 1 give 120 / 3 = 40, not the 45 that averaging the two means would give. A key that is
    // absent counts as zero, so keys renamed in ToJson must be renamed here too, or they drop out
    // silently.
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
        // The height test passes a centre between 0 and two radii above the bed, so a ball resting
        // slightly into the cloth is still on the table.
        if (std::fabs(p.x) > TG::HalfLength + slack || std::fabs(p.z) > TG::HalfWidth + slack ||
            std::fabs(p.y - TG::BallRadius) > TG::BallRadius) {
            // insert reports true only for an id not yet in the set, which is what keeps a ball
            // from counting again on later turns.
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
    BattleDriver::Options setup;
    // The standard type keeps the player's AI ladder records out of it.
    setup.type = GameType::Standard;
    setup.seed = seed;
    setup.mode = SelfPlayMode();
    // The AI's settings are statics shared by all games, so they are set before each world is
    // built. A non-negative opponent takes the place of the degree and rebound options.
    setup.beforeBuild = [&o] {
        if (o.opponent >= 0) {
            if (auto row = AIPlayer::FindOpponent(o.opponent)) AIPlayer::UseOpponent(*row);
            return;
        }
        AIPlayer::degreeOffset = o.degree;
        AIPlayer::canReboundHit = o.reboundHit;
        AIPlayer::canReboundPocket = o.reboundPocket;
    };
    BattleDriver driver(setup);
    const float dt = driver.dt();
    auto* rules = dynamic_cast<PoolRulesStandard*>(driver.rules());
    if (!rules) return;
    const int breaker = rules->CurPlayerIndex();

    double simTime = dt, fireTime = -1, lastAction = 0;
    int shots = 0, lastTurn = rules->turn();
    bool over = false;
    int winner = -1;
    int attemptBall = -1, attemptPocket = 0;
    std::set<int> offTable;
    // Only the address matters: it identifies this game's listeners when they are removed.
    const int key = 0;
    PoolRulesBase::onFireBall.Add(&key, [&] {
        ++shots;
        fireTime = simTime;
        lastAction = simTime;
        // Forget the previous shot's attempt, so that a later pot of the same ball cannot be
        // credited to it.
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
        // The AI scores only when the chosen ball drops in the chosen pocket; a lucky pot
        // elsewhere adds to pots alone. Clearing the ball keeps one attempt from scoring twice.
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
        driver.Step();
        simTime += dt;
        // A change of turn means the last shot has been judged, so its foul can be read and the
        // balls checked. The end of the game is tested too, as the turn number need not change
        // then.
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
    // The listeners see locals that go before the world does.
    driver.In([&] {
        PoolRulesBase::onFireBall.Remove(&key);
        TableReport::onReport.Remove(&key);
        PoolRulesBase::onGameOver.Remove(&key);
    });
    // Games given up add their shots and time as well, so the mean covers them. With maxShots at
    // 200, a game stops once its 201st shot is struck.
    t.shots += shots;
    t.simSeconds += simTime;
}

}  // namespace

// PlayOneGame needs the rules component made here to be a PoolRulesStandard; if that cast fails,
// it returns before tallying anything. A menu that is null or has no TopMenu yields no players.
GameManager::ModeEntry SelfPlayMode() {
    return {TopMenuStandard::kSelfPlayTemplate,
            [](engine::GameObject* host) -> PoolRulesBase* { return host->AddComponent<PoolRulesMultiple>(); },
            [](engine::GameObject* menu) -> std::vector<IPlayer*> {
                TopMenu* m = menu ? menu->GetComponent<TopMenu>() : nullptr;
                return m ? m->GetPlayers() : std::vector<IPlayer*>{};
            }};
}

Json RunSelfPlay(const SelfPlayOptions& o) {
    Totals t;
    const auto wallStart = std::chrono::steady_clock::now();
    // games is the end of the index range, not a count: firstGame 1, stride 4 and games 10 play 1,
    // 5 and 9. The seed depends only on the run's seed and the index (seed 2, game 5 gives
    // 2000011), so a game is seeded alike however the run is split. A stride below 1 would never
    // end the loop, hence the clamp.
    for (int g = std::max(0, o.firstGame); g < o.games; g += std::max(1, o.stride), ++t.games)
        PlayOneGame(o, o.seed * 1000003ull + static_cast<uint64_t>(g), t);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return t.ToJson(wall);
}

// The caller gives the wall time, since shares run side by side overlap and their own times cannot
// be summed.
Json MergeSelfPlay(const std::vector<Json>& parts, double wallSeconds) {
    Totals t;
    for (const Json& p : parts) t.Add(p);
    return t.ToJson(wallSeconds);
}

}  // namespace game
