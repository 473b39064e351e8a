/*
 * Moves a reusable tip upward within its parent's bounds, then switches it off after m_Duration.
 * The move and the switch-off share the transform as their target, so playing again replaces both.
 */
#include "game/ui/TextTips.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void TextTips::SetText(const std::string& text) {
    if (m_Text) m_Text->SetText(text);
}

std::string TextTips::text() const { return m_Text ? m_Text->text() : std::string(); }

void TextTips::SetColor(const engine::Color& color) {
    if (m_Text) m_Text->color = color;
}

engine::RectTransform* TextTips::rect() const { return gameObject()->GetComponent<engine::RectTransform>(); }

void TextTips::Play() {
    engine::Transform* t = transform();
    // Otherwise the last run's delayed switch-off would cut a reused tip short.
    engine::Tweens::Kill(t);
    if (!m_Stationary) {
        // A tip born near the top of the screen (a ball dropped in a top pocket) rises only as far
        // as stays in sight.
        engine::Vector3 to = t->localPosition() + engine::Vector3(0, m_Rise, 0);
        auto* parent = t->parent() ? t->parent()->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
        if (engine::RectTransform* self = rect(); parent && self) {
            constexpr float kMargin = 8.0f;
            const float highest = parent->rect().max().y - self->rect().max().y - kMargin;
            // From y 300 with a rise of 60, a limit of 340 stops the tip at 340; a limit of 280
            // leaves it at 300, as it must not sink.
            to.y = std::max(t->localPosition().y, std::min(to.y, highest));
        }
        engine::Tweens::LocalMove(t, to, m_Duration)->SetEase(engine::Ease::OutCubic)->SetTarget(t);
    }
    engine::GameObject* go = gameObject();
    engine::Tweens::DelayedCall(m_Duration, [go] { go->SetActive(false); }, t);
}

}  // namespace game
