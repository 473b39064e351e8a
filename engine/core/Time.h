#pragma once
#include <cstdint>

namespace engine {

// Frame clock of the running world. Scaled values stop when `timeScale` is 0; unscaled go on.
class Time {
public:
    static float deltaTime() { return s_inFixedStep ? s_fixedDeltaTime : s_deltaTime; }
    static float unscaledDeltaTime() { return s_unscaledDeltaTime; }
    static float time() { return s_inFixedStep ? s_fixedTime : s_time; }
    static float unscaledTime() { return s_unscaledTime; }
    static float realtimeSinceStartup() { return s_unscaledTime; }
    static float fixedTime() { return s_fixedTime; }
    static int64_t frameCount() { return s_frameCount; }
    static bool inFixedTimeStep() { return s_inFixedStep; }

    static float timeScale() { return s_timeScale; }
    static void SetTimeScale(float s) { s_timeScale = s < 0 ? 0 : s; }
    // Read by the physics loop before every step, so a change takes effect at the next step.
    static float fixedDeltaTime() { return s_fixedDeltaTime; }
    static void SetFixedDeltaTime(float dt) { s_fixedDeltaTime = dt > 1e-5f ? dt : 1e-5f; }
    // Longest scaled frame time the physics loop will catch up on (avoids a spiral after a stall).
    static float maximumDeltaTime() { return s_maximumDeltaTime; }
    static void SetMaximumDeltaTime(float t) { s_maximumDeltaTime = t; }

    static void Reset();

private:
    friend class World;
    static inline float s_deltaTime = 0, s_unscaledDeltaTime = 0, s_time = 0, s_unscaledTime = 0;
    static inline float s_fixedTime = 0, s_timeScale = 1, s_fixedDeltaTime = 0.02f, s_maximumDeltaTime = 1.0f / 3.0f;
    static inline int64_t s_frameCount = 0;
    static inline bool s_inFixedStep = false;
};

}  // namespace engine
