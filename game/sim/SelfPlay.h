#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "game/table/GameManager.h"

namespace game {

// Headless eight-ball between two computer players through the real rules, cue and physics.
struct SelfPlayOptions {
    int games = 1;
    uint64_t seed = 1;
    float degree = 10.0f;
    bool reboundHit = true;
    bool reboundPocket = true;
    // A ladder opponent (its id in "Cfg/Battle") in both seats, set up as the ladder sets it up,
    // in place of the three settings above; -1: none.
    int opponent = -1;
    int maxShots = 300;          // a game past this many shots counts as unfinished
    float stuckSeconds = 60.0f;  // a shot whose balls still roll after this is a stuck turn
    // The share of the games this run plays: games first, first + stride, ... below `games`. Each
    // game's seed depends only on `seed` and its number, so shares add up to the whole run.
    int firstGame = 0;
    int stride = 1;
};

// Both seats of the eight-ball table to the computer, for a battle world's mode.
GameManager::ModeEntry SelfPlayMode();

// Plays the games (this run's share), each in a battle world of its own, and returns the summary.
engine::Json RunSelfPlay(const SelfPlayOptions& options);

// Adds up the summaries of shares of one run; `wallSeconds` is the run's own time.
engine::Json MergeSelfPlay(const std::vector<engine::Json>& parts, double wallSeconds);

}  // namespace game
