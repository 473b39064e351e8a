/*
 * Keeps the lucky-wheel button in step with LuckyConfig by polling it once a second. Refresh turns
 * the cool-down and the spins on offer into the button's enabled state, its text and the pulse
 * flag. Visibility is separate: it changes only when CheckADVedioReady is called, which nothing in
 * this class does.
 */
#include "game/meta/LuckyBtn.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/config/TextIds.h"
#include "game/meta/LuckyConfig.h"
#include "game/meta/MetaPanelParts.h"

namespace game {

LuckyBtn* LuckyBtn::Attach(engine::Button* button, engine::Text* countDown, int type) {
    auto* b = button->gameObject()->AddComponent<LuckyBtn>();
    b->button = button;
    b->countDown = countDown;
    b->type = type;
    return b;
}

void LuckyBtn::Start() {
    animatorOn = true;
    Refresh();
}

void LuckyBtn::Update() {
    // Unscaled time keeps the countdown moving while the game's time scale is zero.
    m_tick += engine::Time::unscaledDeltaTime();
    if (m_tick < 1.0f) return;
    m_tick = 0;
    Refresh();
}

void LuckyBtn::Refresh() {
    LuckyConfig::Load();
    if (LuckyConfig::lastDrawVideoTime() > 0) {
        const double left = LuckyConfig::GetDrawDateTimeSpan();
        if (left > 0) {
            animatorOn = false;
            if (button) button->SetInteractable(false);
            // Fractions are cut off: 125.9 seconds left shows "02:05", and during the last second
            // the still disabled button shows "00:00".
            const int s = static_cast<int>(left);
            char buf[16];
            std::snprintf(buf, sizeof buf, "%02d:%02d", s / 60, s % 60);
            if (countDown) countDown->SetText(buf);
            return;
        }
        animatorOn = true;
    } else {
        animatorOn = LuckyConfig::VideoReady() || LuckyConfig::TotalDrawCount() > 0;
    }
    if (button) button->SetInteractable(true);
    if (countDown) countDown->SetText(type != 0 ? MetaText(TextId::LuckyButtonCaption, "幸运转盘") : "幸运");
}

void LuckyBtn::CheckADVedioReady() {
    m_CanPlayVedio = LuckyConfig::VideoReady();
    gameObject()->SetActive(m_CanPlayVedio);
}

}  // namespace game
