/*
 * Holds the economy's tuning values as plain members that start at zero or empty, and pairs them
 * with their record names so that they can be reached by name.
 */
#pragma once
#include <string>

#include "game/config/RecordField.h"

namespace game {

// The single row of "Cfg/Common": the economy's tuning values.
struct CommonConfigInfo {
    int dayFreeDrawCount = 0;
    int addDrawCountSpan = 0;  // seconds
    int addDrawCountVal = 0;
    int videoPowerReward = 0;
    int videoChipReward = 0;
    int rankRefreshInterval = 0;  // seconds
    std::string rankStage;        // "score_star:score_star..."
    std::string rateItems;        // "itemId_count:itemId_count..."

    // The list is built on the first call and shared by later ones. A new member needs its own
    // entry here, or code that walks the list will not see it.
    static const RecordFields<CommonConfigInfo>& Fields() {
        static const RecordFields<CommonConfigInfo> f{
            Field("dayFreeDrawCount", &CommonConfigInfo::dayFreeDrawCount),
            Field("addDrawCountSpan", &CommonConfigInfo::addDrawCountSpan),
            Field("addDrawCountVal", &CommonConfigInfo::addDrawCountVal),
            Field("videoPowerReward", &CommonConfigInfo::videoPowerReward),
            Field("videoChipReward", &CommonConfigInfo::videoChipReward),
            Field("rankRefreshInterval", &CommonConfigInfo::rankRefreshInterval),
            Field("rankStage", &CommonConfigInfo::rankStage),
            Field("rateItems", &CommonConfigInfo::rateItems),
        };
        return f;
    }
};

}  // namespace game
