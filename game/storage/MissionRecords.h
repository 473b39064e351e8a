#pragma once
#include <string>
#include <vector>

#include "game/storage/IntAndIntKeyValue.h"
#include "game/storage/MRecord.h"
#include "game/core/OrderedMap.h"
#include "game/storage/StringAndMRecordKeyValue.h"

namespace game {

// Mission progress: stars and score of every cleared level, the highest open level of every
// chapter. Stored as JSON under "MissionRecords"; the maps travel as the two lists.
class MissionRecords {
public:
    using MRecord = game::MRecord;

    OrderedMap<std::string, MRecord> Records;  // level name -> record
    OrderedMap<int, int> openLevel;            // chapter -> highest open level
    std::vector<StringAndMRecordKeyValue> recordsList;
    std::vector<IntAndIntKeyValue> openLevelList;

    // Sets the level's record to exactly these values, then opens the next level of its chapter.
    // The caller passes the best stars so far and this run's score.
    void Record(const std::string& levelName, int star, int score);
    // Raises the chapter's open level, never lowers it.
    void RecordOpenLevel(int chapter, int level);
    int GetOpenLevel(int chapter) const;
    int GetStar(const std::string& levelName) const;
    int GetHighScore(const std::string& levelName) const;
    int GetTotalStar() const;
    int GetTotalScore() const;
    // Stars of the levels below the chapter's open level.
    int GetChapterStars(int chapter) const;

    std::string ToJson();
    // Merges stored text: empty or invalid text leaves the record as it is; otherwise both maps
    // are replaced by the stored lists (a repeated key keeps its first entry).
    void JsonToObject(const std::string& text);

    template <class V>
    void Describe(V& v) {
        v.Field("recordsList", recordsList);
        v.Field("openLevelList", openLevelList);
    }
};

}  // namespace game
