#pragma once
#include <functional>
#include <string>

namespace game {

// The first-launch guide: until the player wins a first mission, the home screen lets them into
// that mission only (see NewBieNode). Winning turns it off for good; the store remembers that as
// the presence of "bie_key".
class NewBie {
public:
    static constexpr const char* kFirstNode = "MissionFireScene";

    // Made on first use, on when the store has no "bie_key" then.
    static NewBie& instance();
    // Forgets the instance, so that the next one reads the store again (a fresh store in tests).
    static void ResetForTests();

    // Run once, when the guide is finished: the start of the activity period. The activity is the
    // meta-game's, which this folder cannot reach; the scenes fill it at start-up.
    static inline std::function<void()> onFinished;

    bool enable() const { return m_enable; }
    // The name of the home-screen node the guide points at.
    const std::string& firstNode() const { return m_firstNode; }

    // A mission was won: the guide goes off, "bie_key" = 1 is stored and onFinished runs. Only the
    // first call does anything, so later wins do not restart the activity's period.
    void Finish();

private:
    NewBie();
    bool m_enable = true;
    std::string m_firstNode = kFirstNode;
};

}  // namespace game
