#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

// Names the click sound of a button. The scene that builds the button hooks its click to
// OnClick (button->onClick.Add(audio, &ButtonAudio::OnClick)).
class ButtonAudio : public engine::Component {
public:
    std::string m_ClipName;
    void OnClick();
};

}  // namespace game
