#pragma once
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/tween/Tween.h"

namespace engine {

// Drives every tween of the world once a frame, after the late hooks, so what a tween writes
// is drawn in the same frame. Scaled tweens use the frame's scaled time (stopped at time scale
// 0), unscaled ones the real frame time.
class TweenManager : public Subsystem {
public:
    // The current world's manager, added on first use; null when no world exists.
    static TweenManager* Get();

    void Add(TweenPtr tween);
    // Kills every tween whose target is `target` or belongs to it (a game object matches the
    // tweens of its transform and components). Returns how many were killed.
    int Kill(const Object* target, bool complete = false);
    void KillAll();
    // Tweens still alive (sequences count once, not their contents).
    size_t ActiveCount() const;

    void Update(float scaledDt, float unscaledDt);
    void EndFrame() override;

private:
    std::vector<TweenPtr> m_tweens;
};

}  // namespace engine
