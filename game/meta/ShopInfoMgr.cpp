#include "game/meta/ShopInfoMgr.h"

#include "game/config/Utils.h"
#include "game/meta/ItemInfoMgr.h"

namespace game {

// The launch scene loads the table on every return to the menu: what was bought stays counted
// until the app restarts.
void ShopInfoMgr::Load() { s_shopInfos = Utils::LoadXML<ShopInfo>(FILE_PATH); }

const ShopInfo* ShopInfoMgr::GetInfo(int id) {
    for (const ShopInfo& row : s_shopInfos)
        if (row.id == id) return &row;
    return nullptr;
}

std::optional<ItemInfo> ShopInfoMgr::itemInfo(const ShopInfo& row) { return ItemInfoMgr::GetInfo(row.itemId); }

int ShopInfoMgr::AddBuyCount(int id) { return ++s_buyCount[id]; }

int ShopInfoMgr::GetBuyCount(int id) {
    auto it = s_buyCount.find(id);
    return it == s_buyCount.end() ? 0 : it->second;
}

}  // namespace game
