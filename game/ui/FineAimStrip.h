#pragma once

namespace game {

class BaseUIController;
class FineAim;

// Builds the fine-aim wheel as part of the HUD's power bar (call once the bar and the global mask
// exist): it hangs under the bar, as wide as the bar, so it is shown, hidden and moved with it.
FineAim* BuildFineAimStrip(BaseUIController* hud);

}  // namespace game
