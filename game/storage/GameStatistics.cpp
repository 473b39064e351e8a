/*
 * Updates one shared record of play counters and writes it to the settings store. Each update
 * looks the record up afresh and changes it in memory only; nothing is stored until Serialize
 * turns the whole record into JSON. Counters add their argument, while bests keep the larger
 * value.
 */
#include "game/storage/GameStatistics.h"

#include <algorithm>

#include "game/core/ConstantData.h"
#include "game/core/StoredSettings.h"
#include "game/storage/JsonRecord.h"

namespace game {

namespace {
// Keeps the null test in one place: without a record `fn` is not run, so updates made before one
// exists are dropped, not queued.
template <class Fn>
void WithRecord(Fn fn) {
    if (GameStatistics* s = ConstantData::gameStatisticsData()) fn(*s);
}
}  // namespace

void GameStatistics::MarkShot(int value) { WithRecord([&](GameStatistics& s) { s.shots += value; }); }
void GameStatistics::MarkPottedBalls(int value) { WithRecord([&](GameStatistics& s) { s.pottedBalls += value; }); }
void GameStatistics::MarkCueballPotted(int value) { WithRecord([&](GameStatistics& s) { s.cueballPottedCount += value; }); }
void GameStatistics::MarkCueballHitNoBall(int value) {
    WithRecord([&](GameStatistics& s) { s.cueballHitNoBallCount += value; });
}
void GameStatistics::MarkCueballHitRail(int value) { WithRecord([&](GameStatistics& s) { s.cueballHitRailCount += value; }); }
void GameStatistics::MarkCueballHitBall(int value) { WithRecord([&](GameStatistics& s) { s.cueballHitBallCount += value; }); }
void GameStatistics::MarkPottedJiangyouBallCount(int value) {
    WithRecord([&](GameStatistics& s) { s.pottedJiangyouBallCount += value; });
}
void GameStatistics::MarkMissionStars(int value) { WithRecord([&](GameStatistics& s) { s.missionStars += value; }); }
void GameStatistics::MarkAIBattleWins(int value) { WithRecord([&](GameStatistics& s) { s.AIBattleWins += value; }); }
void GameStatistics::MarkAIBattleCount(int value) { WithRecord([&](GameStatistics& s) { s.AIBattleCount += value; }); }

// A best never falls: with 5 held, a value of 3 leaves 5 and a value of 7 replaces it. Repeating a
// call changes nothing, unlike with the counters.
void GameStatistics::MarkMaxCombo(int value) { WithRecord([&](GameStatistics& s) { s.maxCombo = std::max(s.maxCombo, value); }); }
void GameStatistics::MarkQuickFireHighScore(int value) {
    WithRecord([&](GameStatistics& s) { s.quickFireHighScore = std::max(s.quickFireHighScore, value); });
}
void GameStatistics::MarkQuickFireHighRound(int value) {
    WithRecord([&](GameStatistics& s) { s.quickFireHighRound = std::max(s.quickFireHighRound, value); });
}

// Without a record nothing is written, so the stored text is not replaced by zeros.
void GameStatistics::Serialize() {
    WithRecord([](GameStatistics& s) { StoredSettings::Set(StoredKeys::GameStatistics, JsonRecord::ToJson(s)); });
}

}  // namespace game
