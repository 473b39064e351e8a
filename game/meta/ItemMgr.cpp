/*
 * Holds the player's items in memory and mirrors them to the settings store. instance() loads the
 * stored text through Parse, AddItem either pays a grant out or keeps it as a counted entry, and
 * UseItem applies one unit, tells the listeners and saves. Each kept entry carries its own copy of
 * the table row, so a later use goes by that copy and not by the table.
 */
#include "game/meta/ItemMgr.h"

#include <memory>

#include "engine/core/LoggerHelper.h"
#include "engine/io/Json.h"
#include "game/config/LevelDataIndex.h"
#include "game/core/ConstantData.h"
#include "game/core/GameConfig.h"
#include "game/core/LocalDateTime.h"
#include "game/core/StoredSettings.h"
#include "game/core/Stamina.h"
#include "game/core/Wallet.h"
#include "game/meta/ItemInfoMgr.h"
#include "game/storage/RecordLoader.h"
#include "game/table/GameManager.h"

namespace game {

namespace {

// Owns the single instance. ResetForTests empties the slot, which leaves references taken earlier
// from instance() dangling.
std::unique_ptr<ItemMgr>& Slot() {
    static std::unique_ptr<ItemMgr> s;
    return s;
}

// The long guide line an item gives for one shot.
constexpr int kLongGuideline = 280;
// The spin drag while an item makes spin stronger, against GameConfig's during play.
constexpr float kStrongSpinDrag = 1.0f;

engine::Json RowToJson(const ItemInfo& i) {
    engine::Json j = engine::Json::object();
    j["id"] = i.id;
    j["name"] = i.name;
    j["desc"] = i.desc;
    j["type"] = i.type;
    j["icon"] = i.icon;
    j["_value"] = i.value;
    return j;
}

// A string member that holds a JSON object, parsed; nothing when it is missing or not an object.
std::optional<engine::Json> Embedded(const engine::Json& j, const char* key) {
    std::string text;
    if (!engine::ReadJson(j, key, text)) return std::nullopt;
    auto inner = engine::ParseJson(text);
    if (!inner || !inner->is_object()) return std::nullopt;
    return inner;
}

}  // namespace

ItemMgr& ItemMgr::instance() {
    auto& s = Slot();
    if (!s) {
        // The starter pack is granted by the table's rows: without them it would be lost for good.
        if (ItemInfoMgr::itemInfos().empty()) ItemInfoMgr::Load();
        // Plain new, because the constructor is private and std::make_unique could not reach it.
        s.reset(new ItemMgr());
        // Loading comes before the starter pack: AddItem saves the whole inventory, so granting
        // first would write over the stored one.
        s->Load();
        if (!StoredSettings::Has(StoredKeys::FirstOpenTime)) {
            StoredSettings::Set(StoredKeys::FirstOpenTime, LocalDateTime::NowText());
            for (int id : {2, 3, 4}) s->AddItem(id, 3);
        }
    }
    return *s;
}

void ItemMgr::ResetForTests() { Slot().reset(); }

Item* ItemMgr::Find(int infoId) {
    for (Item& it : m_items)
        if (it.info.id == infoId) return &it;
    return nullptr;
}

const Item* ItemMgr::GetItem(int infoId) const { return const_cast<ItemMgr*>(this)->Find(infoId); }

int ItemMgr::AddItem(int infoId, int count) {
    std::optional<ItemInfo> row = ItemInfoMgr::GetInfo(infoId);
    if (!row) {
        engine::LoggerHelper::Error("item info id is invalid! (" + std::to_string(infoId) + ")", false);
        return 0;
    }
    // An id already held only gains count; the entry keeps the row it has, even if the table's row
    // differs by now.
    if (Item* held = Find(infoId)) {
        held->count += count;
        Save();
        return held->count;
    }
    // Paid-out kinds multiply count by the row's value: 2 units of a row worth 50 earn 100 chips.
    // They leave no entry behind, hence the 0 returned below.
    switch (static_cast<ItemType>(row->type)) {
        case ItemType::Power:
            Stamina::Instance().Add(count * row->value);
            break;
        case ItemType::Chips:
            Wallet::Instance().Earn(count * row->value);
            break;
        case ItemType::Shots:
            // Extra shots count only for the mission being played: its stored budget grows, and
            // shows when the level is built again (a retry).
            if (GameManager::BattleType() == GameType::Mission && LevelDataIndex::CurrentLevel) {
                LevelData& level = *LevelDataIndex::CurrentLevel;
                level.SetShotCount(level.shotCount() + count * row->value);
            }
            break;
        default:
            // This may reallocate the vector, so pointers obtained earlier from Find or GetItem
            // must not be used afterwards.
            m_items.push_back({*row, count});
            Save();
            return count;
    }
    Save();
    return 0;
}

int ItemMgr::UseItem(int infoId) {
    Item* held = Find(infoId);
    if (!held) return 0;
    Apply(held->info);
    held->count -= 1;
    // Copied before the erase, which would leave held pointing at a removed or shifted entry.
    // Using the last unit thus gives the listeners an entry with count 0, and 0 is returned.
    Item used = *held;
    if (held->count <= 0) m_items.erase(m_items.begin() + (held - m_items.data()));
    OnUseItem.Invoke(used);
    Save();
    return used.count;
}

// The guide line and the spin drag are set to fixed values, so a repeat changes nothing more,
// while Strength adds the row's value to the current impulse limit and builds on earlier uses.
// Other types have no effect here, though UseItem still takes the unit.
void ItemMgr::Apply(const ItemInfo& info) {
    switch (static_cast<ItemType>(info.type)) {
        case ItemType::GuideLines: ConstantData::GuidelineLength = kLongGuideline; break;
        case ItemType::Rotate: ConstantData::SetAngularDrag(kStrongSpinDrag); break;
        case ItemType::Strength: ConstantData::SetMaxImpulse(ConstantData::MaxImpulse() + static_cast<float>(info.value)); break;
        default: break;
    }
}

// Parse reads these same key names, "_value" for the row's value among them, so a change to the
// layout has to be made in both or stored inventories will be rejected.
std::string ItemMgr::Serialize(const std::vector<Item>& items) {
    engine::Json list = engine::Json::array();
    for (const Item& it : items) {
        engine::Json entry = engine::Json::object();
        entry["itemInfo"] = engine::ToJsonText(RowToJson(it.info));
        entry["count"] = it.count;
        list.push_back(engine::ToJsonText(entry));
    }
    engine::Json outer = engine::Json::object();
    outer["_items"] = list;
    return engine::ToJsonText(outer);
}

// All or nothing: one entry that is malformed, or lacks its count or id, rejects the whole text.
// The other row members are optional and keep their defaults when absent.
std::optional<std::vector<Item>> ItemMgr::Parse(const std::string& text) {
    auto outer = engine::ParseJson(text);
    if (!outer || !outer->is_object()) return std::nullopt;
    auto list = outer->find("_items");
    if (list == outer->end() || !list->is_array()) return std::nullopt;
    std::vector<Item> items;
    for (const engine::Json& s : *list) {
        if (!s.is_string()) return std::nullopt;
        auto entry = engine::ParseJson(s.get<std::string>());
        if (!entry || !entry->is_object()) return std::nullopt;
        auto row = Embedded(*entry, "itemInfo");
        Item it;
        if (!row || !engine::ReadJson(*entry, "count", it.count) || !engine::ReadJson(*row, "id", it.info.id)) return std::nullopt;
        engine::ReadJson(*row, "name", it.info.name);
        engine::ReadJson(*row, "desc", it.info.desc);
        engine::ReadJson(*row, "type", it.info.type);
        engine::ReadJson(*row, "icon", it.info.icon);
        engine::ReadJson(*row, "_value", it.info.value);
        items.push_back(std::move(it));
    }
    return items;
}

void ItemMgr::Save() const { StoredSettings::Set(StoredKeys::ItemData, Serialize(m_items)); }

// Empty text means nothing is stored and leaves m_items as it was; text that Parse rejects empties
// the inventory instead.
void ItemMgr::Load() {
    const std::string text = StoredSettings::Get(StoredKeys::ItemData);
    if (text.empty()) return;
    auto items = Parse(text);
    if (!items) {
        // Kept aside (and logged) before the next save writes over it: nothing the player had is lost.
        RecordLoader::KeepDamagedRecord(StoredKeys::ItemData, text);
        m_items.clear();
        return;
    }
    m_items = std::move(*items);
}

}  // namespace game
