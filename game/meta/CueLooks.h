#pragma once
#include <string>
#include <vector>

namespace game {

// The pictures of the cues: each cue item's icon names a baked picture under "Cues/", drawn in the
// shop's cue list and, for the cue in use, on the table. The starter cue (item 7) is drawn in code
// on the table and only its shop picture is baked.
struct CueLooks {
    static constexpr int kStarterCue = 7;
    // "Cues/" + the item's icon, or empty for an id that is not a cue.
    static std::string SpriteNameOf(int itemId);
    // The pictures of every cue the table may draw instead of the starter's.
    static std::vector<std::string> Names();
};

}  // namespace game
