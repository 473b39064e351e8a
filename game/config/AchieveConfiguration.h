#pragma once
#include <string>
#include <utility>

#include "game/config/AchieveInfo.h"
#include "game/core/OrderedMap.h"
#include "game/config/SingleTableReader.h"

namespace game {

// The achievement table, read once per run by the live instance.
class AchieveConfiguration : public SingleTableReader<AchieveConfiguration> {
public:
    static constexpr const char* TABLE_PATH = "Tables/Achieve";
    static constexpr const char* TABLE_LABEL = "achievement table";
    // Achievements by id, in table order.
    using AchieveDictionary = OrderedMap<int, AchieveInfo>;

    AchieveConfiguration() = default;
    explicit AchieveConfiguration(std::string text) : SingleTableReader(std::move(text)) {}

    // Empty without a live instance.
    static const AchieveDictionary& achieveDictionary();

    void Read();
    void ClearTable() { mAchieveDictionary.clear(); }

private:
    AchieveDictionary mAchieveDictionary;
};

}  // namespace game
