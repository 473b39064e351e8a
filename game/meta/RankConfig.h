#pragma once
#include <string>
#include <vector>

#include "game/config/RankInfo.h"

namespace game {

// A stage of the board: the totals that move the player up to the next group of "Cfg/Rank".
struct RankStage {
    int score = 0;
    int star = 0;
};

// The simulated ranking's table "Cfg/Rank", cut into groups of 20 rows (the tiers of the board),
// and its settings from "Cfg/Common": the stages and how often the names are renewed.
class RankConfig {
public:
    static constexpr int RANK_TOP_COUNT = 20;
    static constexpr const char* FILE_PATH = "Cfg/Rank";
    static constexpr const char* COMMON_PATH = "Cfg/Common";

    static void Load();
    static bool isLoaded() { return s_isLoaded; }
    static std::vector<RankInfo>& rankInfos() { return s_rankInfos; }
    static const std::vector<RankStage>& rankStages() { return s_stages; }
    static int rankRefreshInterval() { return s_refreshInterval; }

    // "score_star:score_star..." read into stages; pieces that do not read are skipped.
    static std::vector<RankStage> ParseStages(const std::string& text);

    static void SetForTests(std::vector<RankInfo> rows, std::vector<RankStage> stages, int refreshInterval);

private:
    static inline std::vector<RankInfo> s_rankInfos;
    static inline std::vector<RankStage> s_stages;
    static inline int s_refreshInterval = 0;
    static inline bool s_isLoaded = false;
};

}  // namespace game
