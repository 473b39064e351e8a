#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/Json.h"

namespace game {

// One shot on a set-up table, headless, through the real scene, cue and rules.
struct ShotSetup {
    struct BallSpot {
        int id;
        float x, z;  // ball radii from the centre of the bed
    };
    bool rack = false;
    std::vector<BallSpot> balls;
    int turn = 2;
    std::string group = "NONE";
    float aimX = 0, aimZ = 0;
    float power = 0;
    float spinX = 0, spinY = 0;
    float elevation = 0;
    float traceDt = 0;  // 0: no trace
    float maxSeconds = 60;
    std::string mode;  // "" or "standard"
    // Runs in the shot's own world once its table is built, before the layout is placed: for
    // whoever watches the shot from outside (tests, tools).
    std::function<void()> onBuilt;
};

// Fills `setup` from the layout and shot texts; on failure returns the one-line reason.
std::optional<std::string> ParseShotSetup(const std::string& layoutText, const std::string& shotText, ShotSetup& setup);

// Runs the shot in a fresh headless world and returns the report.
engine::Json RunShot(const ShotSetup& setup);

// `pool sim ...`: returns the exit code (2 for bad input).
int ShotSimulatorMain(const std::vector<std::string>& args);

}  // namespace game
