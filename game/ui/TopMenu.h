#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace game {

class IPlayer;

// The mode's top menu (player panels); the rules play with the players it holds.
class TopMenu : public engine::Component {
public:
    virtual std::vector<IPlayer*> GetPlayers() = 0;
};

}  // namespace game
