#pragma once
#include <cstdint>
#include <vector>

#include "game/config/RankInfo.h"

namespace game {

// Builds the simulated board: the group of "Cfg/Rank" rows that fits the player's progress, their
// made-up names (renewed after the configured interval, and at the first build of every run), and
// the player's own entry with the real mission totals, sorted by stars or by score.
class RankMgr {
public:
    static constexpr const char* PLAYER_NAME = "你";

    // The board rebuilt and sorted: 0 by stars, 1 by score.
    static std::vector<RankInfo>& GetRankInfos(int type);
    // Sorts the current board; other types leave it as it is.
    static void SortRankInfos(int type);
    static std::vector<RankInfo>& rankInfos() { return s_rankInfos; }
    // The player's entry with the current totals.
    static RankInfo& playerRankInfo();
    // The player's 0-based place in a fresh board of the current sort.
    static int playerRank();
    static int type() { return s_type; }

    // The group for the player's totals: one past the last stage both totals reach, else 0.
    static int GetRankArrayIndex();
    // The group the board shows: GetRankArrayIndex() clamped to the table's last full group
    // (-1 when the table has no full group).
    static int BoardGroup();

    // Seconds since the first build and since the last renewal of the names; 0 when unset.
    static double GetSpanFromFirstRefresh();
    static double GetSpanFromLastRefresh();

    // The stored moments: "firstRefreshTime" is read back; the last renewal lives in memory only.
    static void Load();
    static void Save();

    static void ResetForTests();

private:
    static inline std::vector<RankInfo> s_rankInfos;
    static inline RankInfo s_player;
    static inline bool s_playerMade = false;
    static inline int s_type = 0;
    static inline int64_t s_firstRefreshTime = 0;
    static inline int64_t s_lastRefreshTime = 0;
};

}  // namespace game
