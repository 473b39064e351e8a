/*
 * Logs ad commands on a phone, and on other builds forwards banner and interstitial commands to
 * the host so that something shows.
 */
#include "game/ads/AdBase.h"

#include "engine/core/LoggerHelper.h"
#include "game/ads/AdManagerOld.h"
#include "game/ads/AndroidTool.h"
#include "game/ads/IAndroidHost.h"

namespace game {

std::string AdBase::CallLine(const std::string& method, const std::vector<std::string>& args) {
    std::string line = "Call java method : " + method + " , agrus : ";
    for (size_t i = 0; i < args.size(); ++i) line += (i ? ", " : "") + args[i];
    return line;
}

bool AdBase::OnPhone() {
#ifdef __ANDROID__
    return true;
#else
    return false;
#endif
}

// Commands in the base class all pass through this virtual, so overriding it alone redirects them.
void AdBase::Call(const std::string& method, const std::vector<std::string>& args) {
    if (AdManagerOld::ENABLE && OnPhone()) engine::LoggerHelper::Info(CallLine(method, args), false);
}

void LumoAd::Call(const std::string& method, const std::vector<std::string>& args) {
    AdBase::Call(method, args);
    // On a phone the log line is the only effect. Elsewhere the host receives just the method
    // name, without the arguments.
    if (OnPhone() || !desktopPlaceholders) return;
    if (method == "ShowBanner" || method == "HideBanner" || method == "ShowInterstitial" || method == "ShowSpecialInterstitial")
        if (IAndroidHost* h = AndroidTool::host()) h->Call(method, "");
}

}  // namespace game
