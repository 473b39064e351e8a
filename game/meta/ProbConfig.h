#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/config/ProbInfo.h"

namespace game {

// A weighted table of prizes: a row's chance is its weight over the sum of all weights.
class ProbConfig {
public:
    ProbConfig() = default;
    // Reads the table at a resource path ("Cfg/Lucky").
    explicit ProbConfig(const std::string& path);
    explicit ProbConfig(std::vector<ProbInfo> rows);

    const std::vector<ProbInfo>& probInfos() const { return m_probInfos; }
    int totalProb() const { return m_totalProb; }

    // A row by weight, or nothing for an empty table (or one whose weights sum to 0).
    std::optional<ProbInfo> GetItem() const;
    // The row whose weight band holds r (0 <= r < totalProb), walking the rows in table order;
    // rows of weight 0 have an empty band and are never chosen.
    std::optional<ProbInfo> ItemFor(int r) const;

private:
    std::vector<ProbInfo> m_probInfos;
    int m_totalProb = 0;
};

}  // namespace game
