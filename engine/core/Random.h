#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// One generator's state (xoshiro256**) and the seed it started from.
struct RandomState {
    uint64_t s[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 1};
    uint64_t seed = 0;
};

// The generator behind all game randomness; seed it and a whole run repeats. Each world draws
// from its own generator, so two worlds in one process do not disturb each other's sequence. A
// new world starts from the process generator's state: the one seeded and used while no world is
// current, which worlds never advance. So seeding before the worlds are made makes every one of
// them repeat; seeding while a world is current seeds that world.
class Random {
public:
    static void InitState(uint64_t seed);
    // Seeds from --seed / POOL_SEED when given, else from the clock; returns the seed used.
    static uint64_t InitFromEnvironment(int64_t commandLineSeed = -1);
    static uint64_t seed() { return s_state->seed; }

    static int Range(int minInclusive, int maxExclusive);  // returns min when max <= min
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();

    // The process generator, where a new world's generator starts.
    static const RandomState& processState() { return s_outside; }

private:
    friend class World;
    static uint64_t Next();
    static inline RandomState s_outside;
    // The current world's generator (the world switches it whenever it becomes current).
    static inline RandomState* s_state = &s_outside;
};

}  // namespace engine
