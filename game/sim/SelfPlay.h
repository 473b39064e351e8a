#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/Json.h"

namespace game {

// Headless eight-ball between two computer players through the real rules, cue and physics.
struct SelfPlayOptions {
    int games = 1;
    uint64_t seed = 1;
    float degree = 10.0f;
    bool reboundHit = true;
    bool reboundPocket = true;
    int maxShots = 300;          // a game past this many shots counts as unfinished
    float stuckSeconds = 60.0f;  // a shot whose balls still roll after this is a stuck turn
};

// Plays the games and returns the summary.
engine::Json RunSelfPlay(const SelfPlayOptions& options);

// `pool selfplay ...`: returns the exit code (2 for bad input).
int SelfPlayMain(const std::vector<std::string>& args);

}  // namespace game
