/*
 * Rebuilds the board on request: the player's totals pick a group of table rows, the names are
 * renewed when due, the player's entry is added and the whole is sorted. The board is one shared
 * static vector, so a returned reference shows the latest build and sort. RankConfig has to be
 * filled first, as an empty table yields a board with the player alone.
 */
#include "game/meta/RankMgr.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/core/ConstantData.h"
#include "game/core/StoredSettings.h"
#include "game/meta/MetaClock.h"
#include "game/meta/RankConfig.h"
#include "game/storage/MissionRecords.h"

namespace game {

RankInfo& RankMgr::playerRankInfo() {
    if (!s_playerMade) {
        s_player = RankInfo{};
        s_player.name = PLAYER_NAME;
        s_playerMade = true;
    }
    // Totals are read again on each call; only the name is set once. Without mission records both
    // count as 0.
    const MissionRecords* records = ConstantData::missionRecords();
    s_player.star = records ? records->GetTotalStar() : 0;
    s_player.score = records ? records->GetTotalScore() : 0;
    return s_player;
}

int RankMgr::GetRankArrayIndex() {
    const RankInfo& me = playerRankInfo();
    const auto& stages = RankConfig::rankStages();
    // Both totals must reach a stage. With stages {100, 5} and {300, 12}, a score of 350 with 8
    // stars fails the second and passes the first, giving group 1.
    for (int c = static_cast<int>(stages.size()) - 1; c >= 0; --c)
        if (me.score >= stages[c].score && me.star >= stages[c].star) return c + 1;
    return 0;
}

int RankMgr::BoardGroup() {
    const int groups = static_cast<int>(RankConfig::rankInfos().size()) / RankConfig::RANK_TOP_COUNT;
    return std::min(GetRankArrayIndex(), groups - 1);
}

std::vector<RankInfo>& RankMgr::GetRankInfos(int type) {
    s_rankInfos.clear();
    const int group = BoardGroup();
    auto& table = RankConfig::rankInfos();
    if (group >= 0) {
        const int64_t now = MetaClock::NowFileTime();
        // No renewal yet in this run counts as due; otherwise the span must exceed the interval,
        // not just equal it.
        const bool renew = s_lastRefreshTime == 0 || GetSpanFromLastRefresh() > RankConfig::rankRefreshInterval();
        for (int i = 0; i < RankConfig::RANK_TOP_COUNT; ++i) {
            // A reference into the table itself, so a new name stays with the row through later
            // builds until the next renewal. Group 1 covers rows 20 to 39.
            RankInfo& row = table[group * RankConfig::RANK_TOP_COUNT + i];
            if (renew) row.name = "玩家 " + std::to_string(engine::Random::Range(1000, 100000));
            s_rankInfos.push_back(row);
        }
        if (renew) s_lastRefreshTime = now;
    }
    s_rankInfos.push_back(playerRankInfo());
    SortRankInfos(type);
    if (s_firstRefreshTime == 0) s_firstRefreshTime = MetaClock::NowFileTime();
    return s_rankInfos;
}

void RankMgr::SortRankInfos(int type) {
    s_type = type;
    // Equal entries keep their order, so the player (added last) stands after those they tie with.
    if (type == 0)
        std::stable_sort(s_rankInfos.begin(), s_rankInfos.end(), [](const RankInfo& a, const RankInfo& b) { return a.star > b.star; });
    else if (type == 1)
        std::stable_sort(s_rankInfos.begin(), s_rankInfos.end(), [](const RankInfo& a, const RankInfo& b) { return a.score > b.score; });
}

// Rebuilds the board, so it can also renew names. The player is found by name, which the generated
// names cannot match.
int RankMgr::playerRank() {
    const auto& board = GetRankInfos(s_type);
    for (size_t i = 0; i < board.size(); ++i)
        if (board[i].name == PLAYER_NAME) return static_cast<int>(i);
    return -1;
}

double RankMgr::GetSpanFromFirstRefresh() {
    return s_firstRefreshTime == 0 ? 0.0 : MetaClock::SecondsBetween(s_firstRefreshTime, MetaClock::NowFileTime());
}

double RankMgr::GetSpanFromLastRefresh() {
    return s_lastRefreshTime == 0 ? 0.0 : MetaClock::SecondsBetween(s_lastRefreshTime, MetaClock::NowFileTime());
}

void RankMgr::Load() { s_firstRefreshTime = static_cast<int64_t>(StoredSettings::Get(StoredKeys::FirstRefreshTime)); }

void RankMgr::Save() {
    StoredSettings::Set(StoredKeys::FirstRefreshTime, static_cast<float>(s_firstRefreshTime));
    StoredSettings::Set(StoredKeys::LastRefreshTime, static_cast<float>(s_lastRefreshTime));
}

void RankMgr::ResetForTests() {
    s_rankInfos.clear();
    s_playerMade = false;
    s_type = 0;
    s_firstRefreshTime = 0;
    s_lastRefreshTime = 0;
}

}  // namespace game
