#pragma once
#include "game/ui/TopMenuStandard.h"

namespace game {

// The top menu of a game against the computer; the same panels.
class TopMenuMultiple : public TopMenuStandard {};

}  // namespace game
