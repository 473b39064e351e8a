#pragma once
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// One segment of the wheel: the prize's picture (chips or an item) and its count or name.
class UILuckyItem : public engine::Component {
public:
    int index = 0;  // 0-based, in wheel order
    engine::GameObject* imgChipIcon = nullptr;
    engine::GameObject* imgItemIcon = nullptr;
    engine::Text* txtNumber = nullptr;
    engine::GameObject* txtEmptyReward = nullptr;
};

}  // namespace game
