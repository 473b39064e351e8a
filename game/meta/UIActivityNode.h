#pragma once
#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class UIActivity;

// A prize on the activity's bar: its star threshold and a gift that glows while it can be taken.
class UIActivityNode : public engine::Component {
public:
    int id = 0;
    engine::Text* star = nullptr;
    UIActivity* parentUI = nullptr;
    engine::Button* btnGift = nullptr;
    engine::GameObject* effectGO = nullptr;

    // Button and glow from the prize's state (checked again whenever the panel is shown).
    void Refresh();
    void OnClick();
};

}  // namespace game
