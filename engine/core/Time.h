#pragma once
#include <cstdint>

namespace engine {

// One world's clock. Each world keeps its own; Time reads the current world's.
struct TimeState {
    float deltaTime = 0, unscaledDeltaTime = 0, time = 0, unscaledTime = 0;
    float fixedTime = 0, timeScale = 1, fixedDeltaTime = 0.02f, maximumDeltaTime = 1.0f / 3.0f;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

// Frame clock of the running world. Scaled values stop when `timeScale` is 0; unscaled go on.
// Outside any world it reads a clock of its own that no frame advances.
class Time {
public:
    static float deltaTime() { return s_state->inFixedStep ? s_state->fixedDeltaTime : s_state->deltaTime; }
    static float unscaledDeltaTime() { return s_state->unscaledDeltaTime; }
    static float time() { return s_state->inFixedStep ? s_state->fixedTime : s_state->time; }
    static float unscaledTime() { return s_state->unscaledTime; }
    static float realtimeSinceStartup() { return s_state->unscaledTime; }
    static float fixedTime() { return s_state->fixedTime; }
    static int64_t frameCount() { return s_state->frameCount; }
    static bool inFixedTimeStep() { return s_state->inFixedStep; }

    static float timeScale() { return s_state->timeScale; }
    static void SetTimeScale(float v) { s_state->timeScale = v < 0 ? 0 : v; }
    // Read by the physics loop before every step, so a change takes effect at the next step.
    static float fixedDeltaTime() { return s_state->fixedDeltaTime; }
    static void SetFixedDeltaTime(float dt) { s_state->fixedDeltaTime = dt > 1e-5f ? dt : 1e-5f; }
    // Longest scaled frame time the physics loop will catch up on (avoids a spiral after a stall).
    static float maximumDeltaTime() { return s_state->maximumDeltaTime; }
    static void SetMaximumDeltaTime(float t) { s_state->maximumDeltaTime = t; }

    // The current world's clock back to its start.
    static void Reset();

private:
    friend class World;
    static inline TimeState s_outside;
    // The clock of the current world (the world switches it whenever it becomes current).
    static inline TimeState* s_state = &s_outside;
};

}  // namespace engine
