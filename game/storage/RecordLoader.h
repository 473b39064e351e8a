#pragma once

namespace game {

// Start-up reading of the stored progress records into the shared state, one step each so the
// launch scene can run them in its order (the achievement record sits between the quick-fire
// record and the statistics).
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
};

}  // namespace game
