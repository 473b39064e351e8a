#pragma once
#include <map>
#include <optional>
#include <vector>

#include "game/config/ItemInfo.h"
#include "game/config/ShopInfo.h"

namespace game {

// The shop table "Cfg/Shop", and what has been bought from each row in this run (not stored: a
// stamina row's stock is full again after a restart).
class ShopInfoMgr {
public:
    static constexpr const char* FILE_PATH = "Cfg/Shop";

    static void Load();
    static void SetInfosForTests(std::vector<ShopInfo> rows) {
        s_shopInfos = std::move(rows);
        s_buyCount.clear();
    }
    static const std::vector<ShopInfo>& shopInfos() { return s_shopInfos; }
    static const ShopInfo* GetInfo(int id);
    // The item row a shop row sells.
    static std::optional<ItemInfo> itemInfo(const ShopInfo& row);
    // Units of the row bought in this run, after one more.
    static int AddBuyCount(int id);
    static int GetBuyCount(int id);
    // A new run as far as the stock goes (tests).
    static void ClearBuyCounts() { s_buyCount.clear(); }

private:
    static inline std::vector<ShopInfo> s_shopInfos;
    static inline std::map<int, int> s_buyCount;
};

}  // namespace game
