#pragma once
#include "engine/core/Delegate.h"

namespace game {

// The player's stamina ("physical"), kept in the settings store like the chips: read once, each
// change written through with an immediate save. Recovery over time and the daily rewards build on
// it; ConstantData's physical accessors are front doors to it.
class Stamina {
public:
    static constexpr int Max = 20;

    static Stamina& Instance();

    int value();
    // Shows the value on the launch screen, then raises onChange; both after the save. No
    // clamping: rewards may take it above Max and old stores may hold anything.
    void Set(int value);
    // Takes `cost` when there is that much; otherwise changes nothing and returns false.
    bool Spend(int cost);
    void Add(int amount) { Set(value() + amount); }
    bool Full() { return value() >= Max; }

    engine::Delegate0Args onChange;

    void Reset() { m_value = -1; }

private:
    int m_value = -1;  // -1: not read yet
};

}  // namespace game
