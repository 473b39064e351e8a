#pragma once
#include "engine/core/HookList.h"

namespace game {

// What a won ladder battle tells the ladder, which lives higher up (the meta-game opens the next
// opponent). Process-wide, as the ladder's progress is.
struct LadderHooks {
    // The id of the ladder row just beaten; raised once per won battle, after its prize was paid.
    static inline engine::HookList<int> opponentBeaten;
};

}  // namespace game
