#pragma once
#include <string>

#include "game/config/RecordField.h"

namespace game {

// One entry of the simulated ranking ("Cfg/Rank"); `name` is given at run time, not read.
struct RankInfo {
    int id = 0;
    int score = 0;
    int star = 0;
    std::string name;

    static const RecordFields<RankInfo>& Fields() {
        static const RecordFields<RankInfo> f{
            Field("id", &RankInfo::id),
            Field("score", &RankInfo::score),
            Field("star", &RankInfo::star),
        };
        return f;
    }
};

}  // namespace game
