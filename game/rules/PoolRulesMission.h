#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/WorldLocal.h"
#include "game/rules/PoolRulesBase.h"

namespace game {

class LevelData;
class MissionPlayer;

// The rules of a mission level: builds the level's table, moves the marked pockets from turn to
// turn, scores every pot with the combo, puts the shot back when the cue ball drops, and ends the
// mission when the targets are gone (a win) or the shots are (a loss), or when a bomb goes off or
// a demon ball drops.
class PoolRulesMission : public PoolRulesBase {
public:
    // Under this scene object the level's balls are made.
    static constexpr const char* kBallsParent = "8Ball/OtherObjects";

    // The level this world plays: the one pinned for the world, else the launcher's choice.
    static std::shared_ptr<LevelData> Level();
    // Pins the level of this world's missions, whatever the launcher chose (a level played beside
    // another, as the level checker does).
    static void PinLevel(std::shared_ptr<LevelData> level);

    // Base points of a pot by ball kind; 0 for a kind that does not score.
    static int PointsOf(BallType type);

    void Start() override;
    void TurnBegin() override;
    void PotBall(PoolBall* ball, int pocket) override;
    engine::Routine CheckResultAndChangeTurn(float waitTime) override;
    void SetPlayers(const std::vector<IPlayer*>& players) override;
    void Continue() override;
    void SpecialBallReport(const TableReport& report) override;
    void CustomUpdate() override {}
    void CallPocket() override {}
    void CueBallHitRail() override {}
    bool HandleFouls() override { return false; }
    bool CheckGameOver() override;

    // Drops a ball from the balls still to pot.
    void RemoveBall(int id);
    MissionPlayer* player() const { return m_Player.Get(); }
    const std::vector<int>& TargetBalls() const { return m_TargetBalls; }
    int ScoreThisRound() const { return m_ScoreThisRound; }
    // Tools that rebuild a mission mid-way (the level checker) set these wholesale.
    void SetTargetBalls(std::vector<int> ids) { m_TargetBalls = std::move(ids); }
    void SetScoreThisRound(int points) { m_ScoreThisRound = points; }

private:
    void BuildLevel(LevelData& level);
    void EndWithLoss();

    engine::Handle<MissionPlayer> m_Player;
    std::vector<int> m_TargetBalls;
    int m_ScoreThisRound = 0;
    static inline engine::WorldLocal<std::shared_ptr<LevelData>> s_PinnedLevel;
};

}  // namespace game
