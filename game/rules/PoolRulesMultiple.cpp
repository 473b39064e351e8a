/*
 * Runs the standard countdown first, then gives the current player its frame.
 */
#include "game/rules/PoolRulesMultiple.h"

#include "game/rules/BasePlayer.h"

namespace game {

void PoolRulesMultiple::CustomUpdate() {
    PoolRulesStandard::CustomUpdate();
    if (BasePlayer* p = CurrentPlayer()) p->PlayerUpdate();
}

}  // namespace game
