#pragma once
#include <string>

#include "game/core/StoredKeys.h"

namespace game {

// Start-up reading of the stored progress records into the shared state, one step each so the
// launch scene can run them in its order (the achievement record sits between the quick-fire
// record and the statistics).
//
// A stored record that cannot be read whole (not JSON, or one member of the wrong kind) is not
// thrown away: its text is kept aside under the key with DamagedRecordSuffix and logged, before
// anything writes the key again.
class RecordLoader {
public:
    // Merges "MissionRecords" into the shared record, creating an empty one first when needed.
    static void LoadMissionRecords();
    // A new record from "QuickFirePlayer.PlayerData" (an empty one when nothing valid is
    // stored); the setter writes it back at once.
    static void LoadQuickFireRecords();
    // A new record from "GameStatistics" (empty when nothing valid is stored); the shared state
    // keeps the first one it was given. Also makes sure the statistics are saved on pause.
    static void LoadGameStatistics();

    // Writes the shared mission record under "MissionRecords" and saves the store; damaged text
    // still under the key is kept aside first.
    static void StoreMissionRecords();

    // Keeps `text` (the unreadable record under `key`) aside and logs where; returns the key it is
    // kept under, or "" when the same text is already kept.
    static std::string KeepDamagedRecord(const JsonKey& key, const std::string& text);
};

}  // namespace game
