/*
 * Lets the game call an ad adapter without knowing which one is behind it. The Has methods answer
 * with a bool, while the Show methods return nothing, so a caller cannot learn from the call
 * itself whether anything appeared.
 */
#pragma once
#include <string>

namespace game {

// The ad adapter's operations, in slot order.
class IAd {
public:
    virtual ~IAd() = default;
    virtual void Init() = 0;
    virtual void ShowInterstitial() = 0;
    // An adapter class that overrides just one of the two ShowInterstitial forms hides the other
    // for calls made through its own type; calls through IAd still see both.
    virtual void ShowInterstitial(const std::string& pageType, int adType, const std::string& customVal) = 0;
    virtual void ShowSpecialInterstitial(bool isShowBefore, const std::string& pageType, int adType, const std::string& customVal) = 0;
    virtual void ShowBanner(int anchor) = 0;
    virtual void HideBanner() = 0;
    virtual bool HasBanner() = 0;
    virtual void ShowVideo(const std::string& customVal) = 0;
    virtual bool HasVideo() = 0;
    virtual void ShowMore() = 0;
    virtual bool HasMore() = 0;
    virtual void ShowNative(int width, int height, int x, int y) = 0;
    virtual bool HasNative() = 0;
    virtual void HideNative() = 0;
    virtual bool HasInterstitialGift(const std::string& pageType) = 0;
    virtual bool HasInterstitial(const std::string& pageType) = 0;
    virtual void ShowGift(const std::string& pageType, const std::string& customVal) = 0;
    virtual void CheckCtrl(const std::string& key) = 0;
    virtual void TrackEvent(const std::string& key) = 0;
    virtual void ShowExit() = 0;
    virtual void SetNotificationText(const std::string& title, const std::string& longTimePass, const std::string& oneDayPass) = 0;
};

}  // namespace game
