#pragma once

namespace game {

// Lifetime play counters, stored as JSON under "GameStatistics". The Mark functions act on the
// shared record (ConstantData::gameStatisticsData) and do nothing while there is none.
class GameStatistics {
public:
    int shots = 0;
    int pottedBalls = 0;
    int maxCombo = 0;
    int quickFireHighScore = 0;
    int quickFireHighRound = 0;
    int missionStars = 0;
    int cueballPottedCount = 0;
    int cueballHitNoBallCount = 0;
    int cueballHitRailCount = 0;
    int cueballHitBallCount = 0;
    int pottedJiangyouBallCount = 0;
    int AIBattleWins = 0;
    int AIBattleCount = 0;

    bool operator==(const GameStatistics&) const = default;

    template <class V>
    void Describe(V& v) {
        v.Field("shots", shots);
        v.Field("pottedBalls", pottedBalls);
        v.Field("maxCombo", maxCombo);
        v.Field("quickFireHighScore", quickFireHighScore);
        v.Field("quickFireHighRound", quickFireHighRound);
        v.Field("missionStars", missionStars);
        v.Field("cueballPottedCount", cueballPottedCount);
        v.Field("cueballHitNoBallCount", cueballHitNoBallCount);
        v.Field("cueballHitRailCount", cueballHitRailCount);
        v.Field("cueballHitBallCount", cueballHitBallCount);
        v.Field("pottedJiangyouBallCount", pottedJiangyouBallCount);
        v.Field("AIBattleWins", AIBattleWins);
        v.Field("AIBattleCount", AIBattleCount);
    }

    // Counters: field += value.
    static void MarkShot(int value = 1);
    static void MarkPottedBalls(int value = 1);
    static void MarkCueballPotted(int value = 1);
    static void MarkCueballHitNoBall(int value = 1);
    static void MarkCueballHitRail(int value = 1);
    static void MarkCueballHitBall(int value = 1);
    static void MarkPottedJiangyouBallCount(int value = 1);
    static void MarkMissionStars(int value);
    static void MarkAIBattleWins(int value = 1);
    static void MarkAIBattleCount(int value = 1);
    // Bests: field = value when value is larger.
    static void MarkMaxCombo(int value);
    static void MarkQuickFireHighScore(int value);
    static void MarkQuickFireHighRound(int value);

    // Writes the shared record under "GameStatistics" and saves the store.
    static void Serialize();
};

}  // namespace game
