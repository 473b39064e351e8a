#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "game/ai/AIMessages.h"

namespace game {

class AIPlayer;
class PocketTrigger;
class PoolBall;

// Decides one shot from a snapshot, with casts against the real table: a pot when a ball of the
// list has a clear line to a pocket the cue ball can reach at under 70 degrees of cut, else a
// one-rail kick, a bank into a middle pocket, or just a hit on some reachable ball; then spoils
// the aim by the opponent's error bound.
class AIDecider {
public:
    enum class TableBorder { None = 0, TopLeft = 1, TopRight = 2, Right = 3, BottomRight = 4, BottomLeft = 5, Left = 6 };
    enum class UpOrDown { Up = 1, Down = -1 };

    using BallPockets = std::vector<std::pair<PoolBall*, std::vector<PocketTrigger*>>>;
    using BestPockets = std::vector<std::pair<PoolBall*, PocketTrigger*>>;

    static constexpr float kAngleLimit = 70.0f;

    // `player` may be null (tools): the error bound is then only returned in the message's use.
    explicit AIDecider(AIPlayer* player) : player(player) {}
    AIPlayer* player;
    CollectedMessage cMsg;

    DecidedMessage Decide(const CollectedMessage& msg);

    // The steps, public so tools and tests can look at each.
    BallPockets GetConsiderBalls() const;
    std::vector<std::pair<PoolBall*, engine::Vector3>> GetShootableBalls() const;
    static bool CheckObastacleBetweenBallAndPocket(const PoolBall* ball, const PocketTrigger* pocket);
    static bool CheckObastacleBetweenTargetPositionAndCueball(const PoolBall* ball, const engine::Vector3& target,
                                                              const engine::Vector3& cuePos);
    static BestPockets FilterTheBestPocketForEachBallWithCueBall(const BallPockets& considerBalls,
                                                                 const engine::Vector3& cuePos);
    static engine::Vector3 ConsiderHitPoint(const BallPockets& considerBalls, const engine::Vector3& cuePos,
                                            PoolBall*& ball, PocketTrigger*& pocket);
    static float GetPlacedSpace(PoolBall* ball, const engine::Vector3& dir);
    static BestPockets FilterTheBestPocketForEachBall(const BallPockets& considerBalls);
    static engine::Vector3 ConsiderHitPointWithDrag(const BallPockets& considerBalls, engine::Vector3& cuePos,
                                                    PoolBall*& ball, PocketTrigger*& pocket);
    static engine::Vector3 ConsiderCueballPositionAtFirstRound();
    static float ConsiderPowerScale(const PoolBall* ball, const PocketTrigger* pocket, const engine::Vector3& hitPoint,
                                    const engine::Vector3& cuePos);
    static PocketTrigger* GetClosestPocket(const PoolBall* ball);
    engine::Vector3 GetReboundHitPoint() const;
    engine::Vector3 GetReboundHitBall(PoolBall*& ball) const;
    static engine::Vector3 GetRayReboundHitPoint(const PoolBall* ball, UpOrDown dir);
    static PocketTrigger* GetPocketTrigger(UpOrDown dir);

    // The cut angle of potting `ball` into `pocket` from cuePos, in degrees.
    static float CutAngle(const PoolBall* ball, const PocketTrigger* pocket, const engine::Vector3& cuePos);
    // The ghost-ball spot: two radii behind the ball on the line from the pocket's best point.
    static engine::Vector3 GhostPoint(const PoolBall* ball, const PocketTrigger* pocket);
    // A cushion's border from its object's name ("Rail_TopLeft"), None for anything else.
    static TableBorder BorderOf(const std::string& objectName);
};

}  // namespace game
