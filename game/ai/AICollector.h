#pragma once
#include "game/ai/AIMessages.h"

namespace game {

class BasePlayer;

// Takes the snapshot of the balls the player may aim at.
class AICollector {
public:
    explicit AICollector(BasePlayer* player) : player(player) {}
    BasePlayer* player;
    CollectedMessage Collect() const;
};

}  // namespace game
