#pragma once
#include <string>

#include "game/config/RecordField.h"

namespace game {

// One opponent of the ladder in "Cfg/Battle".
struct BattleInfo {
    int id = 0;
    std::string name;  // also picks the portrait "Title_" + name
    int chips = 0;     // prize for a win
    int fee = 0;       // entry fee
    float degree = 0;  // aim offset handed to the AI
    bool hookBall = false;
    bool canReboundInBag = false;
    bool defaultLock = false;

    static const RecordFields<BattleInfo>& Fields() {
        static const RecordFields<BattleInfo> f{
            Field("id", &BattleInfo::id),
            Field("name", &BattleInfo::name),
            Field("chips", &BattleInfo::chips),
            Field("fee", &BattleInfo::fee),
            Field("degree", &BattleInfo::degree),
            Field("hookBall", &BattleInfo::hookBall),
            Field("canReboundInBag", &BattleInfo::canReboundInBag),
            Field("defaultLock", &BattleInfo::defaultLock),
        };
        return f;
    }
};

}  // namespace game
