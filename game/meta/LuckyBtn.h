#pragma once
#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The home screen's lucky-wheel button: while a draw cool-down runs it is disabled and shows the
// minutes and seconds left; otherwise it shows its caption and pulses when a spin is worth taking.
class LuckyBtn : public engine::Component {
public:
    engine::Button* button = nullptr;
    engine::Text* countDown = nullptr;
    int type = 0;  // 0: "幸运", otherwise the wheel's full name
    bool animatorOn = false;  // the button's pulse
    bool m_CanPlayVedio = false;

    // Attaches the behaviour to an existing button and its text (the home screen's slot).
    static LuckyBtn* Attach(engine::Button* button, engine::Text* countDown, int type = 0);

    void Refresh();
    // Remembers whether a draw video is ready and shows the button only then.
    void CheckADVedioReady();

    void Start() override;
    void Update() override;

private:
    float m_tick = 0;
};

}  // namespace game
