#pragma once
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

// One row of the board: place, portrait, name and the stars or the score.
class UIRankItem : public engine::Component {
public:
    engine::Text* txtPlayerName = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::Text* txtRank = nullptr;
    engine::Text* txtStar = nullptr;  // its parent is the star holder
    engine::Text* txtScore = nullptr;
    engine::Text* txtTime = nullptr;
    engine::Image* headerIcon = nullptr;
    engine::Image* imgFrame = nullptr;
};

}  // namespace game
