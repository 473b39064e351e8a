#pragma once
#include <optional>
#include <vector>

#include "game/config/ItemInfo.h"

namespace game {

// The item table "Cfg/Item", read once at start-up.
class ItemInfoMgr {
public:
    static constexpr const char* FILE_PATH = "Cfg/Item";

    static void Load();
    // The first row with this id, or nothing.
    static std::optional<ItemInfo> GetInfo(int id);
    static const std::vector<ItemInfo>& itemInfos() { return s_itemInfos; }

    // Rows given directly (tests and tools); Load reads the table again.
    static void SetInfosForTests(std::vector<ItemInfo> rows) { s_itemInfos = std::move(rows); }

private:
    static inline std::vector<ItemInfo> s_itemInfos;
};

}  // namespace game
