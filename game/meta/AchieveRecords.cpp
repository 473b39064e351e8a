/*
 * Tracks achievement progress and taken prizes, saving after each change. A battle event reaches
 * Mark through the hook, Mark picks an achievement from the table, and Add raises its progress and
 * saves. At run time the data lives in two maps; the two lists are filled only to be written as
 * JSON or read back from it. Shared loads the record on first use, so callers need no separate
 * Load.
 */
#include "game/meta/AchieveRecords.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/LoggerHelper.h"
#include "game/core/ConstantData.h"
#include "game/core/StoredSettings.h"
#include "game/rules/BattleHooks.h"
#include "game/storage/JsonRecord.h"
#include "game/storage/RecordLoader.h"

namespace game {

namespace {

// The key the record listens to the battle hooks under.
const int kHookKey = 0;

// Chapter and level number of "C-L"; an unreadable part sorts first.
std::pair<int, int> LevelOrder(const std::string& level) {
    // "3-12" gives {3, 12}, and "3" without a dash gives {3, 0}. Comparing numbers rather than
    // text puts "1-2" before "1-10".
    const size_t dash = level.find('-');
    const int chapter = std::atoi(level.substr(0, dash).c_str());
    const int number = dash == std::string::npos ? 0 : std::atoi(level.substr(dash + 1).c_str());
    return {chapter, number};
}

}  // namespace

const AchieveConfiguration::AchieveDictionary& AchieveRecords::Table() {
    return s_tableForTests ? *s_tableForTests : AchieveConfiguration::achieveDictionary();
}

AchieveRecords& AchieveRecords::Shared() {
    if (!ConstantData::achieveRecords()) Load();
    return *ConstantData::achieveRecords();
}

void AchieveRecords::Load() {
    auto records = std::make_shared<AchieveRecords>();
    const std::string text = StoredSettings::Get(StoredKeys::AchieveRecords);
    // Empty text skips parsing and is not kept as damaged; the new record simply starts empty.
    if (!text.empty() && !records->JsonToObject(text)) RecordLoader::KeepDamagedRecord(StoredKeys::AchieveRecords, text);
    ConstantData::SetAchieveRecords(records);
}

void AchieveRecords::Mark(const std::string& levelName, int typeBits, int num) {
    for (const auto& [id, info] : Table()) {
        if (info.level == levelName && HasAnyBit(info.type, static_cast<unsigned>(typeBits))) {
            Add(id, num);
            return;
        }
    }
}

bool AchieveRecords::Add(int id, int num) {
    const AchieveInfo* info = Table().Find(id);
    if (!info) {
        engine::LoggerHelper::Error("achievement " + std::to_string(id) + " is not in the table", false);
        return false;
    }
    int& progress = achieveRecords[id];
    // The sum is capped: with a goal of 10, progress 8 plus 5 is stored as 10.
    progress = std::min(progress + num, info->goal);
    Save();
    return true;
}

void AchieveRecords::TakeReward(int id) {
    achieveTakenReward[id] = true;
    Save();
}

bool AchieveRecords::IsTakenReward(int id) const {
    const bool* taken = achieveTakenReward.Find(id);
    return taken && *taken;
}

int AchieveRecords::operator[](int id) const {
    // Looks the id up without adding an entry, so an achievement with no progress yet reads as 0.
    const int* progress = achieveRecords.Find(id);
    return progress ? *progress : 0;
}

std::string AchieveRecords::ToJson() {
    // The lists are rebuilt from the maps each time; without clearing them, a second save would
    // append every entry again.
    achieveRecordsList.clear();
    achieveTakenRewardList.clear();
    for (const auto& [k, v] : achieveRecords) achieveRecordsList.emplace_back(k, v);
    for (const auto& [k, v] : achieveTakenReward) achieveTakenRewardList.emplace_back(k, v);
    return JsonRecord::ToJson(*this);
}

bool AchieveRecords::JsonToObject(const std::string& text) {
    // Parsing goes into a separate object, so the current maps are cleared only once the text is
    // known to be readable.
    auto parsed = JsonRecord::FromJson<AchieveRecords>(text);
    if (!parsed) return false;
    achieveRecords.clear();
    achieveTakenReward.clear();
    for (const auto& kv : parsed->achieveRecordsList) achieveRecords[kv.Key] = kv.Value;
    for (const auto& kv : parsed->achieveTakenRewardList) achieveTakenReward[kv.Key] = kv.Value;
    return true;
}

void AchieveRecords::Save() { StoredSettings::Set(StoredKeys::AchieveRecords, ToJson()); }

bool AchieveRecords::HasRewardToTake() const {
    for (const auto& [id, info] : Table())
        if ((*this)[id] >= info.goal && info.prizeItemId > 0 && !IsTakenReward(id)) return true;
    return false;
}

void AchieveRecords::ListenToBattle() {
    // Removing the old listener first lets this be called again without counting one win twice.
    BattleHooks::markAchievement->Remove(&kHookKey);
    BattleHooks::markAchievement->Add(&kHookKey, 0, [](const std::string& level, int type, int num) {
        AchieveRecords::Shared().Mark(level, type, num);
    });
}

std::vector<AchieveInfo> SortedAchievements(const AchieveConfiguration::AchieveDictionary& table) {
    std::vector<AchieveInfo> out;
    for (const auto& [id, info] : table) out.push_back(info);
    // The level strings are parsed at each comparison, and the table itself stays in its own order
    // because a copy is sorted.
    std::stable_sort(out.begin(), out.end(),
                     [](const AchieveInfo& a, const AchieveInfo& b) { return LevelOrder(a.level) < LevelOrder(b.level); });
    return out;
}

}  // namespace game
