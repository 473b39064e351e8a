#pragma once
#include "engine/core/Component.h"

namespace game {

// The first scene: the privacy notice. Once accepted ("YinSi" = 1 in the store) later starts go
// straight on to the launch scene.
class YinSi : public engine::Component {
public:
    static constexpr float kAcceptDelay = 2.0f;

    void Start() override;
    // Hides the buttons, stores the acceptance and loads the launch scene 2 s later.
    void Accept();
    // Without consent there is no game: the notice stays (and says so).
    void Refuse();
    bool accepted() const { return m_Accepted; }

private:
    bool m_Accepted = false;
};

// Builds scene 0: the notice's screen with its YinSi component.
void BuildPrivacyScene();

}  // namespace game
