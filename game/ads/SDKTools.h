#pragma once
#include <functional>

namespace game {

// The rewarded-video entry points. Each plays a video through the bridge; once the host reports it
// watched, the reward is raised on AdCallback::rewards() for the economy to grant.
class SDKTools {
public:
    static SDKTools& Instance();

    void PlayVedioRecoverPhysical();  // stamina
    void PlayVideoByDraw();           // extra draws and a spin
    void PlayVideoRecoverChips();     // chips
    void PlayVideoByGift() {}
    // The continue offers of quick fire and missions: a video, then `done` with whether it was
    // watched (the game goes on either way).
    void PlayVedioRecoverQuickFireTime(std::function<void(bool watched)> done);
    void PlayVedioRecoverMissionShots(std::function<void(bool watched)> done);
    // The ad adapter's answer (never ready).
    bool CanPlayVedio() const;
};

}  // namespace game
