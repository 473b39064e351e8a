#pragma once
#include "game/config/RecordField.h"

namespace game {

// One row of "Cfg/Shop". The item row it sells is looked up by the shop from `itemId`.
struct ShopInfo {
    int id = 0;
    int itemId = 0;
    int price = 0;  // chips per unit
    int count = 0;  // stock per run, for stamina rows only

    static const RecordFields<ShopInfo>& Fields() {
        static const RecordFields<ShopInfo> f{
            Field("id", &ShopInfo::id),
            Field("itemId", &ShopInfo::itemId),
            Field("price", &ShopInfo::price),
            Field("count", &ShopInfo::count),
        };
        return f;
    }
};

}  // namespace game
