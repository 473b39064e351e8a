#pragma once

namespace game {

// The economy's part of the launch scene's start-up: the tables and stored state in the order the
// rest of the menu relies on (items before the inventory and the shop, the tuning row before the
// timers' rewards), and the persistent node that keeps the clocks. Safe to run on every load of
// the launch scene: the ladder reads once per run, the node is made once.
struct EconomyStartup {
    static void LoadManagers();
    static void Run();
};

}  // namespace game
