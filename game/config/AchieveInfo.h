#pragma once
#include <string>

namespace game {

// What an achievement counts, as bit flags.
enum class AchieveType : unsigned { Finish = 1, FinishWithTriangularPole = 2 };

inline bool HasAnyBit(AchieveType a, unsigned mask) { return (static_cast<unsigned>(a) & mask) != 0; }

// One row of the achievement table.
struct AchieveInfo {
    int id = 0;
    std::string name;
    AchieveType type = AchieveType::Finish;  // the table's bit number n becomes 1 << n
    std::string level;                       // "chapter-level"
    int goal = 0;
    int DescriptionID = 0;
    std::string Description;
    std::string IconName;
    int prizeChips = 0;
    int prizeItemId = 0;
    int prizeItemCount = 0;
};

}  // namespace game
