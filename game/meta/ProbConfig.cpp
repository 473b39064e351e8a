#include "game/meta/ProbConfig.h"

#include "engine/core/Random.h"
#include "game/config/Utils.h"

namespace game {

ProbConfig::ProbConfig(const std::string& path) : ProbConfig(Utils::LoadXML<ProbInfo>(path)) {}

ProbConfig::ProbConfig(std::vector<ProbInfo> rows) : m_probInfos(std::move(rows)) {
    // A negative weight would open a band below the rows before it; it counts as none.
    for (ProbInfo& row : m_probInfos)
        if (row.prob < 0) row.prob = 0;
    for (const ProbInfo& row : m_probInfos) m_totalProb += row.prob;
}

std::optional<ProbInfo> ProbConfig::GetItem() const {
    if (m_totalProb <= 0) return std::nullopt;
    return ItemFor(engine::Random::Range(0, m_totalProb));
}

std::optional<ProbInfo> ProbConfig::ItemFor(int r) const {
    int bound = 0;
    for (const ProbInfo& row : m_probInfos) {
        if (bound <= r && r < bound + row.prob) return row;
        bound += row.prob;
    }
    return std::nullopt;
}

}  // namespace game
