#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// The one generator behind all game randomness; seed it and a whole run repeats.
class Random {
public:
    static void InitState(uint64_t seed);
    // Seeds from --seed / POOL_SEED when given, else from the clock; returns the seed used.
    static uint64_t InitFromEnvironment(int64_t commandLineSeed = -1);
    static uint64_t seed() { return s_seed; }

    static int Range(int minInclusive, int maxExclusive);  // returns min when max <= min
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();

private:
    static uint64_t Next();
    static inline uint64_t s_state[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 1};
    static inline uint64_t s_seed = 0;
};

}  // namespace engine
