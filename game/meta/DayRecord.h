#pragma once
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace game {

enum class DayRecordKey { FREE_DRAW = 0 };

// Counters that start again every day (free lucky draws used), stored under "record.dat" as
// {"values": [...]} in key order. "Today" is the 24 hours from the last clear; the moment of
// that clear is not stored, so what a start-up loads counts as today's for a day from launch.
class DayRecord {
public:
    static constexpr const char* RECORD_FILE = "record.dat";

    static DayRecord& instance();
    static void ResetForTests();

    int TodayGet(DayRecordKey key);
    void TodayAdd(DayRecordKey key, int addValue);
    void Clear();
    void Load();
    void Save() const;

private:
    DayRecord();
    bool IsToday() const;

    std::vector<std::string> _cacheKeys;
    std::map<std::string, int> _records;
    std::time_t _lastDateValue = 0;
};

}  // namespace game
