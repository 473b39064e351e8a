/*
 * Moves stored progress records between the settings store and the shared state. Each load reads
 * the text under its key, parses it and passes the result to ConstantData; text that cannot be
 * parsed is first copied under another key by KeepDamagedRecord. Mission records are merged into
 * one lasting object, while the other two are built anew on each load.
 */
#include "game/storage/RecordLoader.h"

#include <memory>

#include "engine/core/LoggerHelper.h"
#include "engine/io/KeyValueStore.h"
#include "game/core/ConstantData.h"
#include "game/storage/GameStatistics.h"
#include "game/storage/JsonRecord.h"
#include "game/storage/MissionRecords.h"
#include "game/storage/QuickFirePlayerData.h"
#include "game/storage/StatisticsKeeper.h"

namespace game {

namespace {

template <class T>
bool Readable(const std::string& text) {
    // Empty text means nothing is stored yet, which is not damage.
    return text.empty() || JsonRecord::FromJson<T>(text).has_value();
}

// The text under `key` when it holds a record that cannot be read, kept aside before the caller
// goes on.
template <class T>
void KeepAsideIfDamaged(const JsonKey& key) {
    const std::string text = StoredSettings::Get(key);
    if (!Readable<T>(text)) RecordLoader::KeepDamagedRecord(key, text);
}

template <class T>
std::shared_ptr<T> ParseOrNew(const JsonKey& key) {
    const std::string text = StoredSettings::Get(key);
    if (auto parsed = JsonRecord::FromJson<T>(text)) return std::make_shared<T>(std::move(*parsed));
    // Empty text gives a new record silently; only text that fails to parse is kept aside and
    // warned about.
    if (!text.empty()) {
        RecordLoader::KeepDamagedRecord(key, text);
        engine::LoggerHelper::Warning(std::string(key.name) + ": stored text is not a record, starting anew");
    }
    return std::make_shared<T>();
}

}  // namespace

std::string RecordLoader::KeepDamagedRecord(const JsonKey& key, const std::string& text) {
    engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    const std::string base = std::string(key.name) + StoredKeys::DamagedRecordSuffix;
    std::string name = base;
    // Looks for a free name without overwriting earlier copies: base, then base.2, base.3 and so
    // on. Meeting the same text on the way ends the search, so loading the same damaged record
    // repeatedly adds no copies.
    for (int n = 2;; ++n) {
        if (!store.HasKey(name)) break;
        if (store.GetString(name) == text) return "";
        name = base + "." + std::to_string(n);
    }
    store.SetString(name, text);
    if (!store.Save()) {
        engine::LoggerHelper::Error(std::string(key.name) + ": the damaged record could not be kept aside under " + name);
        // An empty result thus means either already kept or not saved; only the log tells them
        // apart.
        return "";
    }
    engine::LoggerHelper::Error(std::string(key.name) + ": stored record cannot be read whole; kept aside under " + name +
                                " (" + std::to_string(text.size()) + " bytes)");
    return name;
}

void RecordLoader::LoadMissionRecords() {
    if (!ConstantData::missionRecords()) ConstantData::SetMissionRecords(std::make_shared<MissionRecords>());
    // JsonToObject ignores unreadable text, and the next store replaces it, so the copy has to be
    // made first.
    KeepAsideIfDamaged<MissionRecords>(StoredKeys::MissionRecords);
    ConstantData::missionRecords()->JsonToObject(StoredSettings::Get(StoredKeys::MissionRecords));
}

void RecordLoader::LoadQuickFireRecords() {
    ConstantData::SetQuickFireRecords(ParseOrNew<QuickFirePlayerData>(StoredKeys::QuickFirePlayerData));
}

void RecordLoader::LoadGameStatistics() {
    ConstantData::SetGameStatisticsData(ParseOrNew<GameStatistics>(StoredKeys::GameStatistics));
    StatisticsKeeper::Ensure();
}

void RecordLoader::StoreMissionRecords() {
    MissionRecords* records = ConstantData::missionRecords();
    if (!records) return;
    // Checked again here because a store may run without a load before it.
    KeepAsideIfDamaged<MissionRecords>(StoredKeys::MissionRecords);
    StoredSettings::Set(StoredKeys::MissionRecords, records->ToJson());
}

}  // namespace game
