#pragma once

namespace game {

// Roles of the battle scene's cameras, for engine::Camera::FindByRole.
namespace CameraRoles {
inline constexpr const char* Table = "Table";  // the top-down view of the table
inline constexpr const char* UI = "UI";        // the HUD canvas
}  // namespace CameraRoles

}  // namespace game
