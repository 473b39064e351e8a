/*
 * Starts rewarded videos through the bridge in two ways. Stamina, draws and chips pass a callback
 * that raises the matching event on AdCallback::rewards(), so the caller itself gets no answer;
 * the two continue offers hand over the caller's own "done" and raise no reward event here.
 */
#include "game/ads/SDKTools.h"

#include "game/ads/AdCallback.h"
#include "game/ads/AdBase.h"
#include "game/ads/AdManagerOld.h"
#include "game/ads/AndroidTool.h"

namespace game {

SDKTools& SDKTools::Instance() {
    static SDKTools s;
    return s;
}

void SDKTools::PlayVedioRecoverPhysical() {
    AndroidTool::single()->CallAdEvent(AndroidToolEnum::VideoClick, [] { AdCallback::rewards().VedioPlayedCallback_Launch.Invoke(); });
}

void SDKTools::PlayVideoByDraw() {
    AndroidTool::single()->CallAdEvent(AndroidToolEnum::whosyourdaddy, [] { AdCallback::rewards().VedioPlayedCallback_Draw.Invoke(); });
}

void SDKTools::PlayVideoRecoverChips() {
    AndroidTool::single()->CallAdEvent(AndroidToolEnum::KillAll, [] { AdCallback::rewards().VedioPlayedCallback_GetChips.Invoke(); });
}

void SDKTools::PlayVedioRecoverQuickFireTime(std::function<void(bool)> done) {
    AndroidTool::single()->PlayRewardedVideo(AndroidToolEnum::Respawn, std::move(done));
}

void SDKTools::PlayVedioRecoverMissionShots(std::function<void(bool)> done) {
    AndroidTool::single()->PlayRewardedVideo(AndroidToolEnum::Respawn, std::move(done));
}

// Asks the adapter, not the bridge that plays the videos; none of the play methods checks it
// first.
bool SDKTools::CanPlayVedio() const { return AdManagerOld::instance().curAd()->HasVideo(); }

}  // namespace game
