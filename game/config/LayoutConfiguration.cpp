/*
 * Reads the level layout table into a hash map keyed by chapter and level, and finds a level's row
 * from its "chapter-level" name. Read fills the map; Item turns the name into a key through
 * GetKeyFromString and looks it up.
 */
#include "game/config/LayoutConfiguration.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/config/Utils.h"

namespace game {

const LayoutConfiguration::CardDictionary& LayoutConfiguration::cardDictionary() {
    static const CardDictionary none;
    return instance() ? instance()->mCardDictionary : none;
}

void LayoutConfiguration::Read() {
    RowTable rows;
    ParseData(table, rows);
    for (const auto& [id, row] : rows) {
        LayoutInfo info;
        info.Chapter = ParseTableValueToInt(Column(row, "Chapter"));
        info.Level = ParseTableValueToInt(Column(row, "Level"));
        info.Star1 = ParseTableValueToInt(Column(row, "Star1"));
        info.Star2 = ParseTableValueToInt(Column(row, "Star2"));
        info.Star3 = ParseTableValueToInt(Column(row, "Star3"));
        info.OpenStar = ParseTableValueToInt(Column(row, "OpenStar"));
        info.Cost = ParseTableValueToInt(Column(row, "Cost"));
        // The column is spelled differently from the member; the string has to match the table.
        info.PhysicalStrengh = ParseTableValueToInt(Column(row, "PhysicalStrength"));
        const LayoutInfoKey key = LayoutInfoKey::GenerateKey(info.Chapter, info.Level);
        // A repeated chapter and level pair stops the read; rows stored earlier stay in the map.
        if (!mCardDictionary.emplace(key, info).second)
            throw ConfigTableError("level " + std::to_string(info.Chapter) + "-" + std::to_string(info.Level) +
                                   " is listed twice");
    }
}

std::optional<LayoutInfoKey> LayoutConfiguration::GetKeyFromString(const std::string& name) {
    const std::vector<std::string> parts = Utils::Split(name, "-");
    if (parts.size() != 2) return std::nullopt;
    int chapter = 0, level = 0;
    if (!Utils::TryParseInt(parts[0], chapter) || !Utils::TryParseInt(parts[1], level)) return std::nullopt;
    return LayoutInfoKey::GenerateKey(chapter, level);
}

// A malformed name and an unlisted level both give null. The pointer aims into the map: later
// inserts leave it valid, ClearTable does not.
const LayoutInfo* LayoutConfiguration::Item(const std::string& name) const {
    const std::optional<LayoutInfoKey> key = GetKeyFromString(name);
    if (!key) return nullptr;
    auto it = mCardDictionary.find(*key);
    return it == mCardDictionary.end() ? nullptr : &it->second;
}

}  // namespace game
