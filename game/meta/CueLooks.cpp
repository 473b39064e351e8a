/*
 * Turns cue items into picture names, loading the item table first if it is still empty.
 */
#include "game/meta/CueLooks.h"

#include "game/meta/ItemInfoMgr.h"

namespace game {

std::string CueLooks::SpriteNameOf(int itemId) {
    if (ItemInfoMgr::itemInfos().empty()) ItemInfoMgr::Load();
    const std::optional<ItemInfo> row = ItemInfoMgr::GetInfo(itemId);
    // An unknown id, another item type and a cue without an icon all give the empty name, so
    // callers have one case to test.
    if (!row || row->type != static_cast<int>(ItemType::Cue) || row->icon.empty()) return "";
    return "Cues/" + row->icon;
}

std::vector<std::string> CueLooks::Names() {
    if (ItemInfoMgr::itemInfos().empty()) ItemInfoMgr::Load();
    std::vector<std::string> out;
    for (const ItemInfo& row : ItemInfoMgr::itemInfos())
        if (row.type == static_cast<int>(ItemType::Cue) && row.id != kStarterCue && !row.icon.empty()) out.push_back("Cues/" + row.icon);
    return out;
}

}  // namespace game
