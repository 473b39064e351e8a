#pragma once
#include "engine/core/Delegate.h"

namespace game {

// The player's chips, kept in the settings store: read once, every change written through with an
// immediate save. What the economy spends and earns goes through here, so a price is checked and
// paid in one place. ConstantData's chips accessors are front doors to it.
class Wallet {
public:
    static Wallet& Instance();

    int chips();
    // Raises onChange after the save. No clamping: a stored value is kept as it is.
    void SetChips(int value);
    bool CanAfford(int cost) { return cost <= chips(); }
    // Takes `cost` when the player has it; otherwise changes nothing and returns false.
    bool Spend(int cost);
    void Earn(int amount) { SetChips(chips() + amount); }

    engine::Delegate0Args onChange;

    // Forget the value read (tests and tools start again from the store).
    void Reset() { m_chips = -1; }

private:
    int m_chips = -1;  // -1: not read yet
};

}  // namespace game
