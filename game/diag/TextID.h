#pragma once
#include "engine/core/Component.h"

namespace game {

// Fills the text on its object with the localized text of its id when it first runs.
class TextID : public engine::Component {
public:
    int ID = 0;
    void Start() override;
};

}  // namespace game
