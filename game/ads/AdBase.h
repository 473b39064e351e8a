#pragma once
#include <string>
#include <vector>

#include "game/ads/IAd.h"

namespace game {

// The adapter as shipped: every command writes "Call java method : <name> , agrus : <args>" to the
// log (only when AdManagerOld::ENABLE is set and the app runs on a phone); every query is false,
// so no video, gift or interstitial is ever reported available.
class AdBase : public IAd {
public:
    bool enable = true;

    void Init() override {}
    void ShowInterstitial() override { Call("ShowInterstitial", {}); }
    void ShowInterstitial(const std::string& pageType, int adType, const std::string& customVal) override {
        Call("ShowInterstitial", {pageType, std::to_string(adType), customVal});
    }
    void ShowSpecialInterstitial(bool isShowBefore, const std::string& pageType, int adType, const std::string& customVal) override {
        Call("ShowSpecialInterstitial", {isShowBefore ? "True" : "False", pageType, std::to_string(adType), customVal});
    }
    void ShowBanner(int anchor) override { Call("ShowBanner", {std::to_string(anchor)}); }
    void HideBanner() override { Call("HideBanner", {}); }
    bool HasBanner() override { return false; }
    void ShowVideo(const std::string& customVal) override { Call("ShowVideo", {customVal}); }
    bool HasVideo() override { return false; }
    void ShowMore() override { Call("ShowMore", {}); }
    bool HasMore() override { return false; }
    void ShowNative(int width, int height, int x, int y) override {
        Call("ShowNative", {std::to_string(width), std::to_string(height), std::to_string(x), std::to_string(y)});
    }
    bool HasNative() override { return false; }
    void HideNative() override { Call("HideNative", {}); }
    bool HasInterstitialGift(const std::string&) override { return false; }
    bool HasInterstitial(const std::string&) override { return false; }
    void ShowGift(const std::string& pageType, const std::string& customVal) override { Call("ShowGift", {pageType, customVal}); }
    void CheckCtrl(const std::string& key) override { Call("CheckCtrl", {key}); }
    void TrackEvent(const std::string& key) override { Call("TrackAdjustEvent", {key}); }
    void ShowExit() override { Call("ShowExit", {}); }
    void SetNotificationText(const std::string& title, const std::string& longTimePass, const std::string& oneDayPass) override {
        Call("SetNotificationText", {title, longTimePass, oneDayPass});
    }

    // The log line a command writes.
    static std::string CallLine(const std::string& method, const std::vector<std::string>& args);
    // Whether this build runs on a phone (the adapter's log is for the phone's host only).
    static bool OnPhone();

protected:
    virtual void Call(const std::string& method, const std::vector<std::string>& args);
};

// The shipped adapter. On the desktop its banner and interstitial commands also show the stand-in
// host's placeholders, so that a screen that asks for one visibly does; its queries stay false.
class LumoAd : public AdBase {
public:
    static constexpr int TOP = 48;
    static constexpr int BOTTOM = 80;
    static constexpr const char* PAGE_HOME = "home";
    static constexpr const char* PAGE_MAIN = "main";
    static constexpr const char* PAGE_PAUSE = "pause";
    static constexpr const char* PAGE_EXIT = "exit";

    static inline bool desktopPlaceholders = true;

protected:
    void Call(const std::string& method, const std::vector<std::string>& args) override;
};

}  // namespace game
