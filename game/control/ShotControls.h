#pragma once
#include <functional>

#include "engine/core/Handle.h"

namespace game {

class BallInHand;
class CueAndGuidelines;
class FireSlider;

// Where the table-side systems (touch operations, the computer opponent) find the shot controls
// that the HUD built: the HUD fills it when it starts and clears it when it goes. Empty in a battle
// without a HUD, which every caller allows for. One per battle world.
struct ShotControls {
    engine::Handle<FireSlider> fireSlider;
    engine::Handle<CueAndGuidelines> cueAndLines;
    engine::Handle<BallInHand> hand;
    // The HUD's global mask over the controls while the computer plays or the balls roll.
    std::function<void(bool)> setGlobalMask;

    static ShotControls& Current();
};

}  // namespace game
