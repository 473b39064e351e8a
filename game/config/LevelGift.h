#pragma once
#include <string>

#include "game/config/RecordField.h"

namespace game {

// A gift tied to a level or an opponent ("Cfg/LevelGift").
struct LevelGift {
    int id = 0;
    int levelType = 0;      // a LevelType value
    std::string levelName;  // the key within that kind: opponent id, "1" for quick fire, "-1" for missions
    int itemId = 0;
    int itemCount = 0;

    static const RecordFields<LevelGift>& Fields() {
        static const RecordFields<LevelGift> f{
            Field("id", &LevelGift::id),
            Field("levelType", &LevelGift::levelType),
            Field("levelName", &LevelGift::levelName),
            Field("itemId", &LevelGift::itemId),
            Field("itemCount", &LevelGift::itemCount),
        };
        return f;
    }
};

}  // namespace game
