/*
 * Reads the item table into memory and finds rows by a linear search that returns copies.
 */
#include "game/meta/ItemInfoMgr.h"

#include "game/config/Utils.h"

namespace game {

void ItemInfoMgr::Load() { s_itemInfos = Utils::LoadXML<ItemInfo>(FILE_PATH); }

std::optional<ItemInfo> ItemInfoMgr::GetInfo(int id) {
    for (const ItemInfo& row : s_itemInfos)
        if (row.id == id) return row;
    return std::nullopt;
}

}  // namespace game
