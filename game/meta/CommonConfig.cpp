/*
 * Reads the tuning table's first row and unpacks its two packed text columns into lists. Load
 * fetches the text and LoadText does the work, replacing the results of an earlier load.
 */
#include "game/meta/CommonConfig.h"

#include "engine/core/LoggerHelper.h"
#include "game/config/Utils.h"

namespace game {

// "0_1:100_2" gives (0, 1) and (100, 2), and empty text is a valid empty list. Pairs are appended
// to out, and those before a bad piece stay in it when the result is false.
bool CommonConfig::ParsePairs(const std::string& text, std::vector<std::pair<int, int>>& out) {
    if (text.empty()) return true;
    for (const std::string& piece : Utils::Split(text, ":")) {
        const std::vector<std::string> two = Utils::Split(piece, "_");
        int a = 0, b = 0;
        if (two.size() != 2 || !Utils::TryParseInt(two[0], a) || !Utils::TryParseInt(two[1], b)) return false;
        out.emplace_back(a, b);
    }
    return true;
}

bool CommonConfig::Load() { return LoadText(Utils::LoadXMLContent(FILE_PATH)); }

bool CommonConfig::LoadText(const std::string& xml) {
    const std::vector<CommonConfigInfo> rows = Utils::LoadXMLText<CommonConfigInfo>(xml);
    rankStages.clear();
    ratePrizeItems.clear();
    if (rows.empty()) {
        engine::LoggerHelper::Error(std::string(FILE_PATH) + " has no row", false);
        CommonCfgInfo = {};
        return false;
    }
    CommonCfgInfo = rows.front();
    bool ok = true;
    std::vector<std::pair<int, int>> pairs;
    if (!ParsePairs(CommonCfgInfo.rankStage, pairs)) {
        engine::LoggerHelper::Error(std::string(FILE_PATH) + ": rankStage is not score_star pairs: " + CommonCfgInfo.rankStage, false);
        ok = false;
    }
    // Also runs after a failed parse, to keep the stages read before the bad piece.
    for (auto [score, star] : pairs) rankStages.push_back({score, star});
    // ParsePairs only appends, so without this the rank stages would turn up among the rating
    // items.
    pairs.clear();
    if (!ParsePairs(CommonCfgInfo.rateItems, pairs)) {
        engine::LoggerHelper::Error(std::string(FILE_PATH) + ": rateItems is not itemId_count pairs: " + CommonCfgInfo.rateItems, false);
        ok = false;
    }
    for (auto [id, count] : pairs) ratePrizeItems.push_back({id, count});
    return ok;
}

}  // namespace game
