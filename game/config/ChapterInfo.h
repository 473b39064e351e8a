#pragma once
#include <string>

namespace game {

// One chapter of the campaign (chapter table).
struct ChapterInfo {
    int chapter = 0;
    std::string name;       // shown on the chapter card
    std::string imageName;  // picture of the card
    std::string titleName;  // picture of the chapter title
};

}  // namespace game
