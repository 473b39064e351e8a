#pragma once
#include <functional>
#include <string>

#include "engine/core/HookList.h"
#include "engine/core/WorldLocal.h"
#include "game/core/GameTypes.h"

namespace game {

class PoolBall;

// Where the table and the rules reach the systems around the battle (HUD, items, ads, the result
// window). Each hook belongs to the world that runs the battle. Several systems may listen to one
// hook: each adds itself under a key of its own (usually `this`) with an order value, is called in
// that order, and removes itself by its key when it goes. A hook nobody listens to does nothing
// (headless tools, tests).
struct BattleHooks {
    // The touch area picks its operation from the rules' state.
    static inline engine::WorldLocal<engine::HookList<GlobalState>> changeOperationType;
    // The HUD's item tool bar is enabled again at the start of every turn.
    static inline engine::WorldLocal<engine::HookList<>> enableItemToolBar;
    // The HUD's message line.
    static inline engine::WorldLocal<engine::HookList<const std::string&>> showMessage;

    // The steps between the end of a game and its result, one after another; each step calls
    // `next` when it is done (at once, or when its window closes). The orders of the known steps:
    static constexpr int AdvertStep = 100;        // the interstitial or the tap-the-chest screen
    static constexpr int RewardStep = 200;        // prizes of the game
    static constexpr int ResultWindowStep = 300;  // the end-of-game window
    static inline engine::WorldLocal<engine::StepChain<>> beforeGameOver;

    // The group of the player to shoot, for the forbidden marker of the guide lines. A question
    // with one answer: the rules of the battle set it.
    static inline engine::WorldLocal<std::function<BallType()>> currentPlayerGroup;

    // Achievement progress of a won mission: the level's name, the kinds of achievement it counts
    // for (bits: 1 finished, 2 finished with the first shot) and the count.
    static inline engine::WorldLocal<engine::HookList<const std::string&, int, int>> markAchievement;

    // The ad layer's rewarded videos: whether one is ready now, and playing one (the custom value,
    // then whether it was watched through). Nothing answers until the ads exist: no video ready.
    static inline engine::WorldLocal<std::function<bool()>> rewardedVideoReady;
    static inline engine::WorldLocal<std::function<void(int custom, std::function<void(bool watched)> done)>> playRewardedVideo;

    // Every hook of the current world emptied.
    static void ClearAll() {
        *currentPlayerGroup = nullptr;
        *rewardedVideoReady = nullptr;
        *playRewardedVideo = nullptr;
        changeOperationType->Clear();
        enableItemToolBar->Clear();
        showMessage->Clear();
        markAchievement->Clear();
        beforeGameOver->Clear();
    }
};

}  // namespace game
