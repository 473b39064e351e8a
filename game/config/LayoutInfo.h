#pragma once

namespace game {

// One mission level's row of the layout table.
struct LayoutInfo {
    int Chapter = 0;
    int Level = 0;
    int Star1 = 0;  // lowest score for 1 star
    int Star2 = 0;
    int Star3 = 0;
    int OpenStar = 0;  // total stars that open the chapter (read from its level 1)
    int Cost = 0;      // kept; nothing uses it
    int PhysicalStrengh = 0;  // stamina a play costs

    // 0 to 3 stars for a winning score.
    int GetStarWithScore(int score) const {
        if (score >= Star3) return 3;
        if (score >= Star2) return 2;
        if (score >= Star1) return 1;
        return 0;
    }
};

}  // namespace game
