#pragma once
#include <functional>
#include <memory>
#include <string>

namespace game {

class IAd;

enum class SDKType { None = 0, Ombrix = 1 };

// Holds the ad adapter the screens talk to (a LumoAd).
class AdManagerOld {
public:
    static inline bool ENABLE = true;

    static AdManagerOld& instance();
    IAd* curAd() const { return m_curAd.get(); }

    void Init();
    // The adapter never plays or shows these: the callbacks never run.
    void PlayVideo(const std::string&, std::function<void()>) {}
    void ShowInterstitial(const std::string&, const std::string&, std::function<void()>) {}
    float startTime() const { return m_startTime; }

private:
    AdManagerOld();
    std::unique_ptr<IAd> m_curAd;
    float m_startTime = 0.0f;
};

}  // namespace game
