#include "game/storage/RecordLoader.h"

#include <memory>

#include "engine/core/LoggerHelper.h"
#include "game/core/ConstantData.h"
#include "game/storage/GameStatistics.h"
#include "game/storage/JsonRecord.h"
#include "game/storage/MissionRecords.h"
#include "game/storage/QuickFirePlayerData.h"
#include "game/storage/StatisticsKeeper.h"

namespace game {

namespace {
template <class T>
std::shared_ptr<T> ParseOrNew(const JsonKey& key) {
    const std::string text = StoredSettings::Get(key);
    if (auto parsed = JsonRecord::FromJson<T>(text)) return std::make_shared<T>(std::move(*parsed));
    if (!text.empty()) engine::LoggerHelper::Warning(std::string(key.name) + ": stored text is not a record, starting anew");
    return std::make_shared<T>();
}
}  // namespace

void RecordLoader::LoadMissionRecords() {
    if (!ConstantData::missionRecords()) ConstantData::SetMissionRecords(std::make_shared<MissionRecords>());
    ConstantData::missionRecords()->JsonToObject(StoredSettings::Get(StoredKeys::MissionRecords));
}

void RecordLoader::LoadQuickFireRecords() {
    ConstantData::SetQuickFireRecords(ParseOrNew<QuickFirePlayerData>(StoredKeys::QuickFirePlayerData));
}

void RecordLoader::LoadGameStatistics() {
    ConstantData::SetGameStatisticsData(ParseOrNew<GameStatistics>(StoredKeys::GameStatistics));
    StatisticsKeeper::Ensure();
}

}  // namespace game
