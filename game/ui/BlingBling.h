#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"

namespace engine {
class Image;
}

namespace game {

// Now and then an image blinks a few times (a lit star, a badge): on every 600th frame, with a
// chance of 4 in 10 and only while no other blinker runs, it toggles 2 to 9 times at random
// intervals of 0.05 to 0.1 s and ends shown.
class BlingBling : public engine::Component {
public:
    engine::Handle<engine::Image> m_Image;

    static bool running() { return s_Running; }
    bool blinking() const { return m_Blinking; }

    // The blink of one decision frame: a roll 0..9 above 5 blinks.
    static bool ShouldBlink(long long frame, int roll) { return frame % 600 == 0 && roll > 5; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Finish();

    static inline bool s_Running = false;
    bool m_Blinking = false;
};

// An image (and its two pointer images) whose colour swings between two colours and back, each
// way over m_Time seconds.
class ImageTwinkle : public engine::Component {
public:
    engine::Handle<engine::Image> m_Image;
    engine::Handle<engine::Image> m_Pointer1;
    engine::Handle<engine::Image> m_Pointer2;

    void SetColor(const engine::Color& c1, const engine::Color& c2);
    void SetImage(engine::Image* image) { m_Image = image; }
    void SetTarget(engine::Image* pointer1, engine::Image* pointer2);
    void SetTime(float seconds) { m_Time = seconds; }

    // The colour `t` seconds into the current swing.
    engine::Color ColorAt(float t) const;

    void Update() override;

private:
    engine::Color m_C1{1, 1, 1, 1};
    engine::Color m_C2{1, 1, 1, 1};
    float m_Time = 0.5f;
    float m_Elapsed = 0.0f;
    bool m_Back = false;
};

}  // namespace game
