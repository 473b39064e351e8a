#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
}

namespace game {

// Names the click sound of a button: it listens to the button on its own object from Start on.
// OnClick can also be hooked to any other click source.
class ButtonAudio : public engine::Component {
public:
    std::string m_ClipName;
    void OnClick();

    void Start() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::Button> m_Button;
};

}  // namespace game
