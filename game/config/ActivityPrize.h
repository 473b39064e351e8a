#pragma once
#include <string>

#include "game/config/RecordField.h"

namespace game {

// One prize of the star activity ("Cfg/ActivityPrize").
struct ActivityPrize {
    int id = 0;
    int star = 0;       // total mission stars needed
    std::string items;  // "itemId_count,itemId_count..."
    float percent = 0;  // place on the bar, 0..1

    static const RecordFields<ActivityPrize>& Fields() {
        static const RecordFields<ActivityPrize> f{
            Field("id", &ActivityPrize::id),
            Field("star", &ActivityPrize::star),
            Field("items", &ActivityPrize::items),
            Field("percent", &ActivityPrize::percent),
        };
        return f;
    }
};

}  // namespace game
