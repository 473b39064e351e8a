#pragma once

namespace engine {
class Transform;
}

namespace game {

// The canvas the advertising windows and the desktop's stand-in host draw on: one screen overlay
// per world, kept across scene changes and drawn above every scene's own UI.
class AdCanvas {
public:
    static constexpr int kSortingOrder = 500;
    // Created on first use.
    static engine::Transform* Root();
};

}  // namespace game
