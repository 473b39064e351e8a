// Plays one quick-fire game headless until the clock ends: every shot is the computer opponent's
// decision (its pot search and power, with the aim error given), struck through the cue as the
// power slider strikes it. Prints a line per shot and the game's figures as JSON at the end.
//
//   POOL_ASSETS_DIR=assets POOL_DATA_DIR=$(mktemp -d) build/tests/pool_quickfire_play [--seed N] [--aim-error 0.02]
//
// Exits 0 when the clock ended the game and the result was handed to the window, 1 otherwise.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <algorithm>

#include "engine/io/Json.h"
#include "engine/core/Random.h"
#include "engine/io/Paths.h"
#include "game/ai/AIDecider.h"
#include "game/ai/AIPlayer.h"
#include "game/control/PoolCue.h"
#include "game/control/ShotParams.h"
#include "game/rules/PoolRulesQuickFire.h"
#include "game/rules/QuickFirePlayer.h"
#include "game/scenes/GameScenes.h"
#include "game/sim/BattleDriver.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"

using namespace game;

int main(int argc, char** argv) {
    long long seed = 11;
    float aimError = 0.02f;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--seed") seed = std::atoll(argv[i + 1]);
        else if (a == "--aim-error") aimError = static_cast<float>(std::atof(argv[i + 1]));
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    engine::Paths::SetExecutablePath(argv[0]);
    SetSceneVisuals(false);
    RegisterScenes();

    BattleDriver::Options o;
    o.type = GameType::QuickFire;
    o.seed = static_cast<uint64_t>(seed);
    o.beforeBuild = [aimError] { AIPlayer::degreeOffset = aimError; };
    BattleDriver w(o);
    auto* rules = dynamic_cast<PoolRulesQuickFire*>(w.rules());
    QuickFirePlayer* player = rules ? rules->player() : nullptr;
    if (!rules || !player) {
        std::fprintf(stderr, "quickfire: no quick-fire rules or player\n");
        return 1;
    }
    int results = 0;
    QuickFirePlayerData shown;
    player->showResult = [&](const QuickFirePlayerData& d) {
        ++results;
        shown = d;
    };

    float bestMultiplier = 1.0f;
    int shots = 0;
    while (rules->State() != GlobalState::GAMEOVER && shots < 400) {
        if (rules->State() != GlobalState::IDLE) {
            w.Step();
            continue;
        }
        const DecidedMessage decision = w.In([&] {
            CollectedMessage msg;
            for (PoolBall* b : w.pools()->BallsArray())
                if (b && b->GetBallID() != 0 && b->BallState() == PoolBall::State::IDLE) msg.ballList.push_back(b);
            AIDecider decider(nullptr);
            return decider.Decide(msg);
        });
        ShotParams shot;
        shot.aimPoint = decision.hitPoint;
        shot.strength = decision.powerScale;
        const int potsBefore = player->Data().combo;
        w.In([&] { w.cue()->Strike(shot); });
        ++shots;
        w.RunUntilJudged(60.0f);
        // A player needs a frame at least before the next shot; the clock may end the game in it.
        w.Step();
        bestMultiplier = std::max(bestMultiplier, player->multiplier());
        std::printf("shot %3d: %s, %d potted, score %d, %s, clock %.1f s, rack %d\n", shots, decision.potAttempt ? "pot try" : "safety",
                    player->Data().combo - potsBefore, player->Data().Score, QuickFirePlayer::MultiplierText(player->multiplier()).c_str(),
                    rules->clock(), player->Rank());
    }
    // Let the end run its course (the steps after the game, the result).
    w.Step(30);
    const QuickFirePlayerData& d = player->Data();
    engine::Json out = engine::Json::object();
    out["over"] = rules->State() == GlobalState::GAMEOVER;
    out["score"] = d.Score;
    out["pots"] = d.combo;
    out["shots"] = d.ShotCount;
    out["turns_with_a_pot"] = d.PottedCount;
    out["hit_rate"] = d.HitRate;
    out["racks"] = d.MaxRank;
    out["play_seconds"] = d.PlayTime;
    out["best_multiplier"] = bestMultiplier;
    out["high_score"] = d.HighScore;
    out["results_shown"] = results;
    std::printf("%s\n", out.dump().c_str());
    return rules->State() == GlobalState::GAMEOVER && results == 1 && shown.Score == d.Score ? 0 : 1;
}
