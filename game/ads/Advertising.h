#pragma once

namespace game {

// One interstitial per app run, at the start of the first game.
class Advertising {
public:
    // The first call of a run asks the adapter for it and returns true; later calls return false.
    static bool TryPopIngameAd();
    static void ResetForTests() { s_popped = false; }

private:
    static inline bool s_popped = false;
};

}  // namespace game
