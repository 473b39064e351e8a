#pragma once

namespace game {

// Connects the economy, the meta-game and the ad layer to the screens that call on them: the home
// screen's side buttons and badges, the start-up's manager loads, the rewards of watched videos,
// the reward and gift windows. Each side declares a slot where it needs the other; this fills
// them from the one folder that may see both (again on every call: a slot cleared is filled anew).
void ConnectMetaGame();
// The rewards of watched videos, raised in each world: subscribed again on every scene load (a
// second call in the same world replaces the first).
void ConnectVideoRewards();
// The battle's continue offers play the host's rewarded video (per world: call on each battle).
void ConnectBattleVideos();

}  // namespace game
