#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/config/AchieveConfiguration.h"
#include "game/core/OrderedMap.h"
#include "game/storage/IntAndBoolKeyValue.h"
#include "game/storage/IntAndIntKeyValue.h"

namespace game {

// The player's achievement progress, stored as JSON under "AchieveRecords": progress per
// achievement id (never above its goal) and whether its prize was taken. Progress is counted when
// a mission is won.
class AchieveRecords {
public:
    OrderedMap<int, int> achieveRecords;
    OrderedMap<int, bool> achieveTakenReward;
    // The maps as lists: the stored form.
    std::vector<IntAndIntKeyValue> achieveRecordsList;
    std::vector<IntAndBoolKeyValue> achieveTakenRewardList;

    template <class V>
    void Describe(V& v) {
        v.Field("achieveRecordsList", achieveRecordsList);
        v.Field("achieveTakenRewardList", achieveTakenRewardList);
    }

    // The shared record (ConstantData's), read from the store the first time it is asked for.
    static AchieveRecords& Shared();
    // Reads "AchieveRecords" into a new shared record; text that does not parse is kept aside and
    // leaves the records empty.
    static void Load();

    // Credits the first achievement (table order) for this level that counts one of the kinds in
    // `typeBits`; only that one.
    void Mark(const std::string& levelName, int typeBits, int num);
    // Adds progress, capped at the goal. False (nothing changed) for an id not in the table.
    bool Add(int id, int num);
    void TakeReward(int id);
    bool IsTakenReward(int id) const;
    int operator[](int id) const;

    std::string ToJson();
    // False, and the records unchanged, when the text does not parse.
    bool JsonToObject(const std::string& text);
    // Writes the stored form and saves (the shared record's setter does the same).
    void Save();

    // The home screen's badge: some achievement reached, with an item prize not yet taken.
    bool HasRewardToTake() const;

    // The table the records are counted against (the achievement reader's; tests give their own).
    static const AchieveConfiguration::AchieveDictionary& Table();
    static void SetTableForTests(const AchieveConfiguration::AchieveDictionary* table) { s_tableForTests = table; }

    // Counts the won missions of the current battle world (the mission rules' achievement hook).
    static void ListenToBattle();

private:
    static inline const AchieveConfiguration::AchieveDictionary* s_tableForTests = nullptr;
};

// The achievements in the order the panel lists them: by chapter, then by level number; ties keep
// the table's order.
std::vector<AchieveInfo> SortedAchievements(const AchieveConfiguration::AchieveDictionary& table);

}  // namespace game
