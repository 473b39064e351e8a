#pragma once
#include "engine/core/Component.h"

namespace game {

// Saves the play statistics whenever the app may be about to die: on pause, on losing focus and
// on quit. The scene-change writes alone would lose a whole game's counts if the app were killed
// in the battle scene. Lives on its own object that survives scene changes.
class StatisticsKeeper : public engine::Component {
public:
    // Creates the keeper once per world; nothing without a running world.
    static void Ensure();
    static StatisticsKeeper* Instance();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
};

}  // namespace game
