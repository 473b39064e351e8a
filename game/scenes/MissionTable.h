#pragma once

namespace game {

struct BattleSceneOptions;

// The battle scene's part for missions: the holder of the level's balls ("8Ball/OtherObjects"),
// the ball templates by kind name ("REDCUSTOM", "BOMB", ...) and the special balls' effect
// templates. The mission rules build the level from these; other modes never use them.
void BuildMissionTable(const BattleSceneOptions& options);

}  // namespace game
