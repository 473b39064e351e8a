#pragma once
#include <string>

// Every key the game reads from or writes to the settings store, with its kind and the value a
// missing key reads as. Code names keys only through these constants.

namespace game {

struct IntKey {
    const char* name;
    int absent;
};
struct FloatKey {
    const char* name;
    float absent;
};
struct StringKey {
    const char* name;
    const char* absent;
};
// A string holding a record's JSON; a missing key reads as empty text, which the owner turns
// into an empty or new record.
struct JsonKey {
    const char* name;
};
// One int key per id: the prefix followed by the id in decimal.
struct IntKeyFamily {
    const char* prefix;
    int absent;
    std::string NameFor(int id) const { return std::string(prefix) + std::to_string(id); }
};

enum class StoredKind { Int, Float, String, Json };

namespace StoredKeys {

// Shared state.
inline constexpr IntKey LastPhysical{"LastPhysical", 20};
inline constexpr IntKey LastChip{"LastChip", 200};
inline constexpr IntKey ExtraDrawCount{"ExtraDrawCount", -1};
// 0 on a direct read; the start-up reset writes the full allowances when these are missing.
inline constexpr IntKey VedioMission{"VedioMission", 0};
inline constexpr IntKey VedioQuickFire{"VedioQuickFire", 0};
inline constexpr IntKey VedioPhysicalPower{"VedioPhysicalPower", 0};

// Stamina and daily timers.
inline constexpr FloatKey PhysicalTime{"PhysicalTime", 0.0f};
inline constexpr FloatKey WatchingAdBtn{"WatchingAdBtn", 1800.0f};
inline constexpr StringKey LastDrawVideoTime{"LastDrawVideoTime", "0"};
inline constexpr StringKey QuitTime{"QuitTime", ""};
inline constexpr StringKey FirstOpenTime{"FirstOpenTime", ""};
inline constexpr JsonKey DayRecord{"record.dat"};

// Records.
inline constexpr JsonKey ItemData{"item.dat"};
inline constexpr JsonKey BattleData{"battle.dat"};
inline constexpr JsonKey MissionRecords{"MissionRecords"};
inline constexpr JsonKey QuickFirePlayerData{"QuickFirePlayer.PlayerData"};
inline constexpr JsonKey GameStatistics{"GameStatistics"};
inline constexpr JsonKey AchieveRecords{"AchieveRecords"};
// A stored record that could not be read whole is kept aside under its key with this suffix (and a
// number from 2 on when an earlier damaged copy is already kept) before the key is written again.
inline constexpr const char* DamagedRecordSuffix = ".damaged";

// Shop, rating, guide, activity, ranking.
inline constexpr IntKey UseCue{"USE_CUE", -1};
inline constexpr IntKey StarRateKey{"StarRateKey", 0};
inline constexpr IntKey RateInterval{"RateInterval", 10};
inline constexpr IntKey RateProgress{"RateProgress", 0};
inline constexpr IntKey BieKey{"bie_key", 0};
inline constexpr StringKey StartActivity{"StartActivity", ""};
inline constexpr IntKeyFamily ActivityPrize{"ActivityPrize", 0};
inline constexpr FloatKey FirstRefreshTime{"firstRefreshTime", 0.0f};
inline constexpr FloatKey LastRefreshTime{"lastRefreshTime", 0.0f};

// Audio and the host.
inline constexpr IntKey MusicToggle{"MusicToggle", 1};
inline constexpr IntKey SoundToggle{"SoundToggle", 1};
inline constexpr IntKey YinSi{"YinSi", 0};
inline constexpr StringKey VersionNum{"VersionNum", ""};

// The whole table, for start-up checks and tests. Families are listed by their prefix.
struct StoredKeyInfo {
    const char* name;
    StoredKind kind;
};
inline constexpr StoredKeyInfo All[] = {
    {LastPhysical.name, StoredKind::Int},        {LastChip.name, StoredKind::Int},
    {ExtraDrawCount.name, StoredKind::Int},      {VedioMission.name, StoredKind::Int},
    {VedioQuickFire.name, StoredKind::Int},      {VedioPhysicalPower.name, StoredKind::Int},
    {PhysicalTime.name, StoredKind::Float},      {WatchingAdBtn.name, StoredKind::Float},
    {LastDrawVideoTime.name, StoredKind::String}, {QuitTime.name, StoredKind::String},
    {FirstOpenTime.name, StoredKind::String},    {DayRecord.name, StoredKind::Json},
    {ItemData.name, StoredKind::Json},           {BattleData.name, StoredKind::Json},
    {MissionRecords.name, StoredKind::Json},     {QuickFirePlayerData.name, StoredKind::Json},
    {GameStatistics.name, StoredKind::Json},     {AchieveRecords.name, StoredKind::Json},
    {UseCue.name, StoredKind::Int},              {StarRateKey.name, StoredKind::Int},
    {RateInterval.name, StoredKind::Int},        {RateProgress.name, StoredKind::Int},
    {BieKey.name, StoredKind::Int},              {StartActivity.name, StoredKind::String},
    {ActivityPrize.prefix, StoredKind::Int},     {FirstRefreshTime.name, StoredKind::Float},
    {LastRefreshTime.name, StoredKind::Float},   {MusicToggle.name, StoredKind::Int},
    {SoundToggle.name, StoredKind::Int},         {YinSi.name, StoredKind::Int},
    {VersionNum.name, StoredKind::String},
};

}  // namespace StoredKeys
}  // namespace game
