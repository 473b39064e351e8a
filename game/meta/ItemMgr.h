#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "game/config/ItemInfo.h"

namespace game {

// One kind of item the player holds, with the row it was granted under.
struct Item {
    ItemInfo info;
    int count = 0;
};

// The player's inventory, stored under "item.dat" and written after every change. Stamina, chips
// and extra mission shots are paid out when granted; the other kinds are kept with a count.
class ItemMgr {
public:
    static constexpr const char* ITEM_FILE = "item.dat";

    // Created and loaded on first use; a first run (no "FirstOpenTime" yet) also gets the starter
    // pack: three each of items 2, 3 and 4.
    static ItemMgr& instance();
    // Drops the instance (tests: the next instance() reads the store again).
    static void ResetForTests();

    // Grants `count` units of the item. Returns the count held after the grant for kept kinds, 0
    // for paid-out kinds and for an unknown id (logged, nothing granted).
    int AddItem(int infoId, int count);
    // Spends one unit and applies it to the next shot. Returns the count left; 0 when the item is
    // not held (nothing changes).
    int UseItem(int infoId);
    // The held entry for this item id, or nothing.
    const Item* GetItem(int infoId) const;
    int CountOf(int infoId) const {
        const Item* it = GetItem(infoId);
        return it ? it->count : 0;
    }

    const std::vector<Item>& items() const { return m_items; }
    void Save() const;
    void Load();

    // The stored text of an inventory (three layers of JSON, each inner one embedded as a string),
    // and its reading: nothing for text that is not such an inventory.
    static std::string Serialize(const std::vector<Item>& items);
    static std::optional<std::vector<Item>> Parse(const std::string& text);

    // What a used item does to the next shot: longer guide line, weaker spin drag, more impulse.
    static void Apply(const ItemInfo& info);

    // Raised after a successful use, with the entry as it stands after the use.
    engine::Delegate1Args<const Item&> OnUseItem;

private:
    ItemMgr() = default;
    Item* Find(int infoId);

    std::vector<Item> m_items;
};

}  // namespace game
