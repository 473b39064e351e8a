#pragma once

namespace game {

// A player as the rules see it.
class IPlayer {
public:
    virtual ~IPlayer() = default;
    virtual int playerID() const = 0;
    virtual void SetPlayerID(int id) = 0;
    // The computer opponent; the game-over bookkeeping and announcements treat it differently.
    virtual bool IsComputer() const { return false; }
};

}  // namespace game
