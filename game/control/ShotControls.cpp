#include "game/control/ShotControls.h"

namespace game {

ShotControls& ShotControls::Current() {
    static ShotControls controls;
    return controls;
}

}  // namespace game
