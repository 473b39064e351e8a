#pragma once
#include "game/config/RecordField.h"

namespace game {

// One row of a weighted prize table ("Cfg/Lucky", "Cfg/GiftItem").
struct ProbInfo {
    int id = 0;  // for the wheel also the segment number 1..10
    int itemId = 0;
    int count = 0;
    int prob = 0;  // weight

    static const RecordFields<ProbInfo>& Fields() {
        static const RecordFields<ProbInfo> f{
            Field("id", &ProbInfo::id),
            Field("itemId", &ProbInfo::itemId),
            Field("count", &ProbInfo::count),
            Field("prob", &ProbInfo::prob),
        };
        return f;
    }
};

}  // namespace game
