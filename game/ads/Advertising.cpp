/*
 * Asks for the main page's interstitial once per run, setting the flag before the adapter is
 * called.
 */
#include "game/ads/Advertising.h"

#include "game/ads/AdBase.h"
#include "game/ads/AdManagerOld.h"

namespace game {

bool Advertising::TryPopIngameAd() {
    if (s_popped) return false;
    s_popped = true;
    AdManagerOld::instance().curAd()->ShowSpecialInterstitial(true, LumoAd::PAGE_MAIN, 0, "0");
    return true;
}

}  // namespace game
