/*
 * Two idle image effects. BlingBling rolls for a blink in Update and lets a coroutine toggle the
 * image, with the static s_Running as a lock shared by the blinkers; Finish shows the image and
 * gives up the lock. ImageTwinkle advances its own clock and paints one blended colour on up to
 * three images.
 */
#include "game/ui/BlingBling.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace game {

void BlingBling::Awake() {
    if (!m_Image) m_Image = gameObject()->GetComponent<engine::Image>();
}

void BlingBling::Update() {
    if (m_Blinking || s_Running || !m_Image) return;
    if (!ShouldBlink(engine::Time::frameCount(), engine::Random::Range(0, 10))) return;
    s_Running = true;
    m_Blinking = true;
    // The component is passed as a parameter because a coroutine copies its parameters into its
    // frame, while captures would die with the temporary lambda.
    StartRoutine([](BlingBling* self) -> engine::Routine {
        const int toggles = engine::Random::Range(2, 10);
        for (int i = 0; i < toggles; ++i) {
            if (engine::Image* img = self->m_Image.Get()) img->SetEnabled(!img->enabled());
            co_await engine::WaitReal{engine::Random::Range(0.05f, 0.1f)};
        }
        self->Finish();
    }(this));
}

void BlingBling::Finish() {
    if (engine::Image* img = m_Image.Get()) img->SetEnabled(true);
    // Only the blinker that holds the lock frees it; otherwise disabling an idle one would release
    // another's.
    if (m_Blinking) s_Running = false;
    m_Blinking = false;
}

void BlingBling::OnDisable() { Finish(); }
void BlingBling::OnDestroy() { Finish(); }

void ImageTwinkle::SetColor(const engine::Color& c1, const engine::Color& c2) {
    m_C1 = c1;
    m_C2 = c2;
}

void ImageTwinkle::SetTarget(engine::Image* pointer1, engine::Image* pointer2) {
    m_Pointer1 = pointer1;
    m_Pointer2 = pointer2;
}

engine::Color ImageTwinkle::ColorAt(float t) const {
    // A time of zero or less counts as a finished swing and avoids the division. With 0.5 s, t =
    // 0.125 gives a quarter of the way.
    const float f = m_Time > 0 ? std::clamp(t / m_Time, 0.0f, 1.0f) : 1.0f;
    const engine::Color& a = m_Back ? m_C2 : m_C1;
    const engine::Color& b = m_Back ? m_C1 : m_C2;
    return a + (b - a) * f;
}

void ImageTwinkle::Update() {
    m_Elapsed += engine::Time::deltaTime();
    const engine::Color c = ColorAt(m_Elapsed);
    for (auto* h : {&m_Image, &m_Pointer1, &m_Pointer2})
        if (engine::Image* img = h->Get()) img->color = c;
    if (m_Elapsed >= m_Time) {
        m_Elapsed = 0.0f;
        m_Back = !m_Back;
    }
}

}  // namespace game
