#pragma once
#include <functional>
#include <string>

namespace game {

// The app's page in the store, opened for rating. Its address is a setting (POOL_STORE_PAGE),
// empty unless set; the desktop opens nothing and only logs, so the player never leaves the app.
class StorePage {
public:
    static std::string Address();
    static void SetAddress(std::string address);
    // A phone build opens the page here; unset, nothing is opened.
    static inline std::function<void(const std::string& address)> opener;
    // True when the page was opened (the app will be paused and come back); false when nothing
    // left the app.
    static bool Open();
};

}  // namespace game
