#pragma once

namespace game {

// An item reward: which item and how many.
struct PrizeItem {
    int itemId = 0;
    int count = 0;
    bool operator==(const PrizeItem&) const = default;
};

}  // namespace game
