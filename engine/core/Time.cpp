#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
    s_deltaTime = s_unscaledDeltaTime = s_time = s_unscaledTime = s_fixedTime = 0;
    s_timeScale = 1;
    s_fixedDeltaTime = 0.02f;
    s_maximumDeltaTime = 1.0f / 3.0f;
    s_frameCount = 0;
    s_inFixedStep = false;
}

}  // namespace engine
