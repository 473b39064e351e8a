#pragma once
#include <string>
#include <vector>

#include "game/config/CommonConfigInfo.h"

namespace game {

// The economy's tuning row "Cfg/Common", read once at start-up, with its packed columns unpacked.
class CommonConfig {
public:
    static constexpr const char* FILE_PATH = "Cfg/Common";

    // A ranking stage: from this score on, this many stars.
    struct RankStage {
        int score = 0;
        int star = 0;
        bool operator==(const RankStage&) const = default;
    };
    // An item the rating brings, and how many.
    struct PrizeItem {
        int itemId = 0;
        int count = 0;
        bool operator==(const PrizeItem&) const = default;
    };

    // Reads the table and keeps its first row. False (and a logged error) when the table has no
    // row or a packed column holds something other than "int_int" pairs joined by ":"; what did
    // parse is kept, so play goes on with it.
    static bool Load();
    // The same from a table's text (tests, tools).
    static bool LoadText(const std::string& xml);

    static inline CommonConfigInfo CommonCfgInfo;
    static inline std::vector<RankStage> rankStages;
    static inline std::vector<PrizeItem> ratePrizeItems;

    // "a_b:c_d" as pairs; false at the first piece that is not two integers.
    static bool ParsePairs(const std::string& text, std::vector<std::pair<int, int>>& out);
};

}  // namespace game
