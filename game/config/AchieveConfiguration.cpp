/*
 * Turns the achievement table's text into AchieveInfo records and hands them out through one
 * static lookup. Read fills the instance's dictionary; achieveDictionary returns a reference into
 * the live instance, or a shared empty dictionary when there is none, so callers need no null
 * check.
 */
#include "game/config/AchieveConfiguration.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

const AchieveConfiguration::AchieveDictionary& AchieveConfiguration::achieveDictionary() {
    static const AchieveDictionary none;
    return instance() ? instance()->mAchieveDictionary : none;
}

void AchieveConfiguration::Read() {
    RowTable rows;
    ParseData(table, rows);
    for (const auto& [id, row] : rows) {
        AchieveInfo info;
        info.id = ParseTableValueToInt(Column(row, "ID"));
        info.name = ParseTableValueToString(Column(row, "Name"));
        // The table names a bit; the shift wraps at 32 as the int shift it stands for.
        const unsigned bit = static_cast<unsigned>(ParseTableValueToInt(Column(row, "Type"))) & 31u;
        // Type 0 gives 1 (Finish) and type 1 gives 2 (FinishWithTriangularPole); 33 is masked to 1
        // and so also gives 2.
        info.type = static_cast<AchieveType>(1u << bit);
        info.level = ParseTableValueToString(Column(row, "Level"));
        info.goal = ParseTableValueToInt(Column(row, "Goal"));
        info.DescriptionID = ParseTableValueToInt(Column(row, "DescriptionID"));
        info.Description = ParseTableValueToString(Column(row, "Description"));
        info.IconName = ParseTableValueToString(Column(row, "IconName"));
        info.prizeChips = ParseTableValueToInt(Column(row, "PrizeChips"));
        info.prizeItemId = ParseTableValueToInt(Column(row, "PrizeItemId"));
        info.prizeItemCount = ParseTableValueToInt(Column(row, "PrizeItemCount"));
        // The id comes from the ID column. Rows added before the throw stay in the dictionary.
        if (!mAchieveDictionary.Add(info.id, info))
            throw ConfigTableError("achievement " + std::to_string(info.id) + " is listed twice");
    }
}

}  // namespace game
