#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// Registers the launch screen's templates: "CanvasLaunch" (the whole screen with its
// LaunchUIController), "UI/WindowCanvas", the chapter card, the level button and "AIPlayerItem".
void RegisterLaunchTemplates();

// Builds scene 1: the start-up component, which builds the screen.
void BuildLaunchScene();

}  // namespace game
