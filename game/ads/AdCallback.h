#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/WorldLocal.h"

namespace game {

// What the adverts tell the rest of the game. The ad adapter's messages arrive by name on the
// component (each logs); the rewards of watched videos are raised as events that the economy
// subscribes to (stamina, draws, chips, the gift), so this folder never changes a player model
// itself.
class AdCallback : public engine::Component {
public:
    struct Rewards {
        engine::Delegate0Args VedioPlayedCallback_Launch;   // the stamina video
        engine::Delegate0Args VedioPlayedCallback_Draw;     // extra draws and a spin
        engine::Delegate0Args VedioPlayedCallback_GetChips; // the chips video
        engine::Delegate0Args VedioPlayedCallback_Gift;     // the gift window's video
        engine::Delegate1Args<int> RateRewardCue;          // the cue given for rating the app
    };
    // The current world's reward events.
    static Rewards& rewards() { return *s_rewards; }

    void VedioPlayedCallback(const std::string& text);
    void GiftPlayedCallback(const std::string& text);
    // Quits when the trimmed text is the whole number 1.
    void ExitCallback(const std::string& text);
    void InterstitialClosed(const std::string& text);
    void InterstitialPlayedCallback(const std::string&) {}

    // What quitting does (the app sets it; unset, quitting is only logged).
    static inline std::function<void()> quitApp;

private:
    static inline engine::WorldLocal<Rewards> s_rewards;
};

}  // namespace game
