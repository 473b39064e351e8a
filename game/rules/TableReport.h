#pragma once
#include "engine/core/Delegate.h"
#include "engine/core/WorldLocal.h"

namespace game {

class PoolBall;

// What the table reported to the rules, in order, for tools and statistics that watch a shot.
struct TableReport {
    enum class Type { WhiteBallHitBall, BallHitRail, CueBallHitRail, PotBall };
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
        }
        return "";
    }
};

}  // namespace game
