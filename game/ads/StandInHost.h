#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/ads/IAndroidHost.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// The desktop's stand-in for the host activity, so that every flow that waits for an advert runs
// here too. A rewarded video is an overlay of a few seconds with a countdown, labelled as a
// stand-in, skippable after a delay; watched or skipped it reports success as the host does
// (AdSuccessCallBack), closed early it reports that no video was watched. Interstitials and the
// banner are visible placeholders. Everything draws on the advertising canvas, on real time, so it
// works while a game is paused.
class StandInHost : public IAndroidHost {
public:
    static constexpr float kVideoLength = 5.0f;  // seconds until the reward
    static constexpr float kSkipAfter = 2.0f;    // seconds before the skip button shows
    static constexpr float kInterstitialLength = 4.0f;

    void Call(const std::string& method, const std::string& argument) override;

    // What is on screen now, in the current world.
    static engine::GameObject* Video();
    static engine::GameObject* Interstitial();
    static engine::GameObject* Banner();

private:
    void PlayVideo(int id);
    void ShowInterstitial(const std::string& method);
    void ShowBanner();
    void HideBanner();
};

// The stand-in video's countdown; ends with `done(true)` when it runs out or is skipped and with
// `done(false)` when it is closed first.
class StandInVideo : public engine::Component {
public:
    std::function<void(bool watched)> done;
    engine::Handle<engine::Text> m_Countdown;
    engine::Handle<engine::GameObject> m_Skip;
    engine::Handle<engine::GameObject> m_Bar;  // the progress bar's fill, scaled along x

    void Update() override;
    void Skip() { Finish(true); }
    void Close() { Finish(false); }
    float elapsed() const { return m_Elapsed; }

private:
    void Finish(bool watched);
    float m_Elapsed = 0.0f;
    bool m_Finished = false;
};

// Closes a placeholder interstitial by itself after a while.
class StandInTimeout : public engine::Component {
public:
    float length = StandInHost::kInterstitialLength;
    void Update() override;
    float elapsed() const { return m_Elapsed; }

private:
    float m_Elapsed = 0.0f;
};

}  // namespace game
