#pragma once
#include <string>

#include "game/storage/MRecord.h"

namespace game {

// A level's record keyed by level name. The value is declared first, so the JSON lists
// "MRecordValue" before "MRecordKey".
struct StringAndMRecordKeyValue {
    static constexpr const char* NrbfTypeName = "StringAndMRecordKeyValue";
    MRecord MRecordValue;
    std::string MRecordKey;

    StringAndMRecordKeyValue() = default;
    StringAndMRecordKeyValue(std::string key, MRecord value) : MRecordValue(value), MRecordKey(std::move(key)) {}
    bool operator==(const StringAndMRecordKeyValue&) const = default;

    template <class V>
    void Describe(V& v) {
        v.Field("MRecordValue", MRecordValue);
        v.Field("MRecordKey", MRecordKey);
    }
};

}  // namespace game
