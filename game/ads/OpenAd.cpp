/*
 * Asks the bridge for an advert at each activation, not just the first; a Page screen activated at
 * 3 s or earlier gets none until it is activated again.
 */
#include "game/ads/OpenAd.h"

#include "engine/core/Time.h"
#include "game/ads/AndroidTool.h"

namespace game {

void OpenAd::OnEnable() {
    AndroidTool* bridge = AndroidTool::single();
    if (bridge->ShieldAddress) return;
    if (type == Type::Main) bridge->ShowBanner();
    else if (engine::Time::fixedTime() > kPageAfter) bridge->ChaPing();
}

}  // namespace game
