#pragma once

namespace game {

// Whether the current world draws (has a renderer). A headless world (tests, the shot
// simulator, self-play) skips work that only feeds the picture; never logic.
bool WorldDraws();

}  // namespace game
