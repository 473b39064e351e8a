/*
 * Keeps the opponent table, the lock state laid over it, and the opponent chosen for the next
 * battle, all as static state. Loading seeds each lock from the table and then overlays the stored
 * pairs; unlocking changes the map and writes the whole of it back. StartBattle needs the table
 * loaded, because it looks the opponent up there and checks the lock before taking the fee.
 */
#include "game/meta/BattleInfoMgr.h"

#include "engine/core/LoggerHelper.h"
#include "engine/io/Json.h"
#include "game/config/OrvLocalizationConfiguration.h"
#include "game/config/Utils.h"
#include "game/core/ConstantData.h"
#include "game/core/StoredSettings.h"
#include "game/core/Wallet.h"
#include "game/table/GameManager.h"

namespace game {

void BattleInfoMgr::Load() {
    if (s_isLoaded) return;
    // LoadRows sets the loaded flag itself, so even an empty table is not read a second time.
    LoadRows(Utils::LoadXML<BattleInfo>(FILE_PATH));
}

void BattleInfoMgr::LoadRows(std::vector<BattleInfo> rows) {
    s_battleInfos = std::move(rows);
    s_lockStatusMap.clear();
    // Defaults go in before ReadStoredLocks runs, so opponents added to the table since the last
    // save still get an entry.
    for (const BattleInfo& row : s_battleInfos) s_lockStatusMap[row.id] = row.defaultLock;
    s_isLoaded = true;
    ReadStoredLocks();
}

void BattleInfoMgr::ResetForTests() {
    s_battleInfos.clear();
    s_lockStatusMap.clear();
    s_isLoaded = false;
    currentBattle.reset();
}

// A stored pair wins over the table's default, so an opponent opened once stays open; pairs of
// ids no longer in the table are kept too. Text that is not such a list changes nothing.
void BattleInfoMgr::ReadStoredLocks() {
    const std::string text = StoredSettings::Get(StoredKeys::BattleData);
    if (text.empty()) return;
    auto j = engine::ParseJson(text);
    if (!j || !j->is_object() || !j->contains("list") || !(*j)["list"].is_array()) {
        engine::LoggerHelper::Warning(std::string(BATTLE_FILE) + " does not parse; every opponent keeps its table lock", false);
        return;
    }
    for (const engine::Json& pair : (*j)["list"]) {
        int id = 0;
        bool locked = true;
        // A malformed pair is skipped on its own and the rest of the list still applies.
        if (!pair.is_object() || !engine::ReadJson(pair, "key", id) || !engine::ReadJson(pair, "value", locked)) continue;
        s_lockStatusMap[id] = locked;
    }
}

const BattleInfo* BattleInfoMgr::GetInfo(int id) {
    for (const BattleInfo& row : s_battleInfos)
        if (row.id == id) return &row;
    return nullptr;
}

bool BattleInfoMgr::IsLock(int id) {
    const bool* locked = s_lockStatusMap.Find(id);
    return !locked || *locked;
}

void BattleInfoMgr::UnlockNextLevel(int id) {
    // Relies on consecutive ids: beating opponent 3 opens 4. After the last one Find returns null
    // and no entry is added.
    if (bool* next = s_lockStatusMap.Find(id + 1)) *next = false;
    Save();
}

void BattleInfoMgr::Save() {
    engine::Json list = engine::Json::array();
    // Writes the map rather than the table rows, which is how pairs of ids no longer in the table
    // survive a save.
    for (const auto& [id, locked] : s_lockStatusMap) {
        engine::Json pair = engine::Json::object();
        pair["key"] = id;
        pair["value"] = locked;
        list.push_back(pair);
    }
    engine::Json j = engine::Json::object();
    j["list"] = list;
    StoredSettings::Set(StoredKeys::BattleData, engine::ToJsonText(j));
}

BattleInfoMgr::StartResult BattleInfoMgr::StartBattle(int id) {
    engine::LoggerHelper::Info("click level", false);
    const BattleInfo* row = GetInfo(id);
    if (!row) return StartResult::Unknown;
    if (IsLock(id)) return StartResult::Locked;
    // The fee is the last check because it has an effect: an unknown or locked opponent is refused
    // before any chips are spent.
    if (!Wallet::Instance().Spend(row->fee)) return StartResult::NotEnoughChips;
    // A copy, so the current battle stays valid if the rows are replaced later.
    currentBattle = *row;
    if (useOpponent) useOpponent(*row);
    GameManager::GType = GameType::AI;
    ConstantData::BattleSceneType = ConstantData::ToAI;
    return StartResult::Started;
}

std::string BattleInfoMgr::RefusalText(StartResult r) {
    switch (r) {
        case StartResult::Locked: {
            // The built-in text stands in when the localization gives nothing for 395.
            const std::string s = OrvLocalizationConfiguration::GetValue(395);
            return s.empty() ? "击败上一位对手后解锁" : s;
        }
        case StartResult::NotEnoughChips: return "筹码不足！";
        default: return "";
    }
}

}  // namespace game
