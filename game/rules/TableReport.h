#pragma once
#include "engine/core/Delegate.h"
#include "engine/core/WorldLocal.h"

namespace game {

class PoolBall;

// What the table tells the rules: the balls, pockets and rails raise these and nothing else reaches
// the rules from the table. The rules subscribe when they are created and tools that watch a shot
// tap the same stream, so both see the same reports in the same order (a handler must not raise a
// report itself, or taps would see the inner one first). Handlers run in the order they
// subscribed: a scene's rules handle each report before a tap added once the scene is built.
struct TableReport {
    // The last three come from the mission's special balls: a ball the singularity ball broke, a
    // bomb that went off (the ball is the bomb), and the end of the game its blast brings a second
    // later.
    enum class Type { WhiteBallHitBall, BallHitRail, CueBallHitRail, PotBall, BallFired, BallBroken, BombExploded, BombGameOver };
    Type type;
    PoolBall* ball = nullptr;
    int pocket = 0;

    static inline engine::WorldLocal<engine::Delegate1Args<const TableReport&>> onReport;  // the current world's
    static void Raise(Type type, PoolBall* ball, int pocket = 0) { onReport.Invoke(TableReport{type, ball, pocket}); }
    static const char* TypeName(Type t) {
        switch (t) {
            case Type::WhiteBallHitBall: return "WhiteBallHitBall";
            case Type::BallHitRail: return "BallHitRail";
            case Type::CueBallHitRail: return "CueBallHitRail";
            case Type::PotBall: return "PotBall";
            case Type::BallFired: return "BallFired";
            case Type::BallBroken: return "BallBroken";
            case Type::BombExploded: return "BombExploded";
            case Type::BombGameOver: return "BombGameOver";
        }
        return "";
    }
};

}  // namespace game
