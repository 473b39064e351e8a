/*
 * Fills the ranking's static table, stages and refresh interval, either from the resources or from
 * values given directly. Both ways set the loaded flag, so a later Load() keeps what is there.
 */
#include "game/meta/RankConfig.h"

#include <sstream>

#include "game/config/CommonConfigInfo.h"
#include "game/config/Utils.h"

namespace game {

void RankConfig::Load() {
    if (s_isLoaded) return;
    s_rankInfos = Utils::LoadXML<RankInfo>(FILE_PATH);
    const auto common = Utils::LoadXML<CommonConfigInfo>(COMMON_PATH);
    if (!common.empty()) {
        s_stages = ParseStages(common.front().rankStage);
        s_refreshInterval = common.front().rankRefreshInterval;
    }
    s_isLoaded = true;
}

// "100_5:200:300_12" gives {100, 5} and {300, 12}; "200" has no underscore and is dropped. The
// text's order is kept, and RankMgr searches the stages from the last backwards, so they should be
// listed in ascending order.
std::vector<RankStage> RankConfig::ParseStages(const std::string& text) {
    std::vector<RankStage> out;
    std::stringstream ss(text);
    std::string piece;
    while (std::getline(ss, piece, ':')) {
        const size_t sep = piece.find('_');
        if (sep == std::string::npos) continue;
        RankStage s;
        if (!Utils::GetValue(piece.substr(0, sep), s.score) || !Utils::GetValue(piece.substr(sep + 1), s.star)) continue;
        out.push_back(s);
    }
    return out;
}

void RankConfig::SetForTests(std::vector<RankInfo> rows, std::vector<RankStage> stages, int refreshInterval) {
    s_rankInfos = std::move(rows);
    s_stages = std::move(stages);
    s_refreshInterval = refreshInterval;
    s_isLoaded = true;
}

}  // namespace game
