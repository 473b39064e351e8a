/*
 * Draws random numbers from the state s_state points at. Values, ranges and points all take their
 * bits from Next, so adding, removing or reordering one draw shifts every later result of a seeded
 * run. Seeding rewrites the whole state.
 */
#include "engine/core/Random.h"

#include <chrono>
#include <cstdlib>
#include <string>

namespace engine {

namespace {
// Steps x by an odd constant and scrambles it reversibly, so four calls give four different words.
// Even seed 0 thus avoids the all-zero state, from which the generator could never leave.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::InitState(uint64_t seed) {
    s_state->seed = seed;
    uint64_t x = seed;
    for (auto& s : s_state->s) s = SplitMix(x);
}

uint64_t Random::InitFromEnvironment(int64_t commandLineSeed) {
    uint64_t seed;
    // A seed of 0 or more wins over POOL_SEED; a negative one means none was given.
    if (commandLineSeed >= 0) {
        seed = static_cast<uint64_t>(commandLineSeed);
    } else if (const char* env = std::getenv("POOL_SEED"); env && *env) {
        seed = std::strtoull(env, nullptr, 10);
    } else {
        seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    InitState(seed);
    return seed;
}

// xoshiro256**: fast, and the same sequence on every platform (std distributions are not).
uint64_t Random::Next() {
    uint64_t* st = s_state->s;
    const uint64_t result = Rotl(st[1] * 5, 7) * 9;
    const uint64_t t = st[1] << 17;
    st[2] ^= st[0];
    st[3] ^= st[1];
    st[1] ^= st[2];
    st[0] ^= st[3];
    st[2] ^= t;
    st[3] = Rotl(st[3], 45);
    return result;
}

// The top 24 bits fit a float exactly; dividing by 2^24 - 1 makes both 0 and 1 reachable.
float Random::value() { return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, as the span of two ints can exceed an int. Range(-2, 3) has span 5,
    // remainders 0 to 4, results -2 to 2.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

Vector3 Random::insideUnitSphere() {
    // Points of the cube outside the sphere are thrown away, so the number of draws per call
    // varies.
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (SqrMagnitude(p) <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        const float m = Magnitude(p);
        // A point too near the centre has no reliable direction and is drawn again.
        if (m > 1e-4f) return p / m;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace engine
