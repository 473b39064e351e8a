/*
 * Keeps mission progress in two maps, level records by name and open level by chapter, and turns
 * them into JSON and back. Record writes the first map and, through the split level name, raises
 * the second; the getters only read and answer with a default for unknown keys. The two lists are
 * just a carrier: ToJson refills them from the maps, and JsonToObject fills the maps from the
 * lists of a separately parsed object.
 */
#include "game/storage/MissionRecords.h"

#include <charconv>

#include "engine/core/LoggerHelper.h"
#include "game/storage/JsonRecord.h"

namespace game {

namespace {

// "2-7" -> chapter 2, level 7.
bool SplitLevelName(const std::string& name, int& chapter, int& level) {
    const size_t dash = name.find('-');
    // Exactly one dash is accepted, so "2-7-1" fails here and from_chars never sees a minus sign
    // in front of the level.
    if (dash == std::string::npos || name.find('-', dash + 1) != std::string::npos) return false;
    const char* b = name.data();
    const char* e = b + name.size();
    auto r1 = std::from_chars(b, b + dash, chapter);
    auto r2 = std::from_chars(b + dash + 1, e, level);
    // Both numbers must use up their whole part: "2-7b" fails because r2 stops before the end, and
    // "2-" fails because there are no digits.
    return r1.ec == std::errc{} && r1.ptr == b + dash && r2.ec == std::errc{} && r2.ptr == e && dash > 0;
}

}  // namespace

void MissionRecords::Record(const std::string& levelName, int star, int score) {
    Records[levelName] = MRecord(score, star);
    int chapter = 0, level = 0;
    if (!SplitLevelName(levelName, chapter, level)) {
        // The record is already stored by now, so a name like "bonus" still counts in the totals
        // but opens no level.
        engine::LoggerHelper::Error("MissionRecords: level name without chapter and level: " + levelName);
        return;
    }
    RecordOpenLevel(chapter, level + 1);
}

void MissionRecords::RecordOpenLevel(int chapter, int level) {
    int* open = openLevel.Find(chapter);
    if (!open) openLevel.Add(chapter, level);
    else if (level > *open) *open = level;
}

int MissionRecords::GetOpenLevel(int chapter) const {
    const int* open = openLevel.Find(chapter);
    // Level 1 counts as open in a chapter that has no entry.
    return open ? *open : 1;
}

int MissionRecords::GetStar(const std::string& levelName) const {
    const MRecord* r = Records.Find(levelName);
    return r ? r->Star : 0;
}

int MissionRecords::GetHighScore(const std::string& levelName) const {
    const MRecord* r = Records.Find(levelName);
    return r ? r->HighScore : 0;
}

int MissionRecords::GetTotalStar() const {
    int sum = 0;
    for (const auto& [name, r] : Records) sum += r.Star;
    return sum;
}

int MissionRecords::GetTotalScore() const {
    int sum = 0;
    for (const auto& [name, r] : Records) sum += r.HighScore;
    return sum;
}

int MissionRecords::GetChapterStars(int chapter) const {
    const int* open = openLevel.Find(chapter);
    if (!open || *open <= 1) return 0;
    int sum = 0;
    // With open level 4 this adds levels 1, 2 and 3; a level without a record adds 0.
    for (int i = 1; i < *open; ++i) sum += GetStar(std::to_string(chapter) + "-" + std::to_string(i));
    return sum;
}

std::string MissionRecords::ToJson() {
    recordsList.clear();
    for (const auto& [name, r] : Records) recordsList.emplace_back(name, r);
    openLevelList.clear();
    for (const auto& [chapter, level] : openLevel) openLevelList.emplace_back(chapter, level);
    return JsonRecord::ToJson(*this);
}

void MissionRecords::JsonToObject(const std::string& text) {
    auto parsed = JsonRecord::FromJson<MissionRecords>(text);
    if (!parsed) {
        if (!text.empty()) engine::LoggerHelper::Warning("MissionRecords: stored text is not a record, ignored");
        return;
    }
    // Cleared only after the parse has succeeded, so unreadable text costs no progress.
    Records.clear();
    for (const StringAndMRecordKeyValue& kv : parsed->recordsList)
        if (!Records.Add(kv.MRecordKey, kv.MRecordValue))
            engine::LoggerHelper::Warning("MissionRecords: level " + kv.MRecordKey + " stored twice, first kept");
    openLevel.clear();
    for (const IntAndIntKeyValue& kv : parsed->openLevelList)
        if (!openLevel.Add(kv.Key, kv.Value))
            engine::LoggerHelper::Warning("MissionRecords: chapter " + std::to_string(kv.Key) + " stored twice, first kept");
}

}  // namespace game
