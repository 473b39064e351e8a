/*
 * Keeps daily counters in memory and writes them to the settings as a list of values. Each read or
 * addition first checks whether a day has passed since the last clear and starts from zero if so.
 */
#include "game/meta/DayRecord.h"

#include <memory>

#include "engine/io/Json.h"
#include "game/core/StoredSettings.h"
#include "game/meta/MetaClock.h"

namespace game {

namespace {
std::unique_ptr<DayRecord>& Slot() {
    static std::unique_ptr<DayRecord> s;
    return s;
}
constexpr std::time_t kDay = 24 * 60 * 60;
const char* KeyName(DayRecordKey k) {
    switch (k) {
        case DayRecordKey::FREE_DRAW: return "FREE_DRAW";
    }
    return "";
}
}  // namespace

DayRecord& DayRecord::instance() {
    if (!Slot()) Slot().reset(new DayRecord());
    return *Slot();
}

void DayRecord::ResetForTests() { Slot().reset(); }

DayRecord::DayRecord() {
    // The order here is the stored order: Save and Load match values to keys by position, so new
    // keys belong at the end.
    _cacheKeys = {KeyName(DayRecordKey::FREE_DRAW)};
    Clear();
}

// Less than a whole day either way: a clock set back by hours stays within today.
bool DayRecord::IsToday() const {
    const std::time_t diff = MetaClock::Now() - _lastDateValue;
    // Integer division makes 86399 seconds still today and 86400 a new day.
    return diff / kDay == 0;
}

void DayRecord::Clear() {
    for (const std::string& k : _cacheKeys) _records[k] = 0;
    _lastDateValue = MetaClock::Now();
}

int DayRecord::TodayGet(DayRecordKey key) {
    auto it = _records.find(KeyName(key));
    if (it == _records.end()) return 0;
    if (IsToday()) return it->second;
    // Resets memory without saving; the store keeps the old counts until the next TodayAdd.
    Clear();
    return 0;
}

void DayRecord::TodayAdd(DayRecordKey key, int addValue) {
    // Clearing comes before adding, so yesterday's count is not carried into today's.
    if (!IsToday()) Clear();
    auto it = _records.find(KeyName(key));
    if (it == _records.end()) return;
    it->second += addValue;
    Save();
}

void DayRecord::Save() const {
    engine::Json values = engine::Json::array();
    for (const std::string& k : _cacheKeys) values.push_back(_records.at(k));
    engine::Json j = engine::Json::object();
    j["values"] = values;
    StoredSettings::Set(StoredKeys::DayRecord, engine::ToJsonText(j));
}

void DayRecord::Load() {
    auto j = engine::ParseJson(StoredSettings::Get(StoredKeys::DayRecord));
    if (!j || !j->is_object()) return;
    auto values = j->find("values");
    if (values == j->end() || !values->is_array()) return;
    // Missing or non-integer entries leave their counter as it was, and surplus values are
    // ignored.
    for (size_t i = 0; i < _cacheKeys.size() && i < values->size(); ++i)
        if ((*values)[i].is_number_integer()) _records[_cacheKeys[i]] = (*values)[i].get<int>();
}

}  // namespace game
