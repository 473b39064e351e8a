#pragma once
#include <string>

#include "game/config/RecordField.h"
#include "game/core/GameTypes.h"

namespace game {

// One row of "Cfg/Item".
struct ItemInfo {
    int id = 0;
    std::string name;
    std::string desc;
    int type = 0;  // an ItemType value
    std::string icon;
    int value = 0;  // stamina, chips or shots per unit; extra impulse for Strength

    bool isChip() const { return type == static_cast<int>(ItemType::Chips); }

    static const RecordFields<ItemInfo>& Fields() {
        static const RecordFields<ItemInfo> f{
            Field("id", &ItemInfo::id),
            Field("name", &ItemInfo::name),
            Field("desc", &ItemInfo::desc),
            Field("type", &ItemInfo::type),
            Field("icon", &ItemInfo::icon),
            Field("value", &ItemInfo::value),
        };
        return f;
    }
};

}  // namespace game
