/*
 * Fades a message in and hides it after m_ShowTime; a single pending hide call is shared by Show
 * and Hide.
 */
#include "game/ui/TextArea.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/Theme.h"

namespace game {

void TextArea::Show(const std::string& message) {
    m_Message = message;
    gameObject()->SetActive(true);
    if (engine::Text* t = m_Text.Get()) t->SetText(message);
    if (engine::CanvasGroup* g = m_Group.Get()) {
        engine::Tweens::Kill(g);
        // Each message fades in from zero, even when it replaces one still on screen.
        g->alpha = 0.0f;
        const Theme::Motion& motion = Theme::Get().motion;
        engine::Tweens::To<float>([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 1.0f, motion.panel, g)
            ->SetEase(motion.ease);
    }
    // Without this, a message shown 4 s after another would vanish after 1 s.
    if (m_HideCall) m_HideCall->Kill();
    m_HideCall = engine::Tweens::DelayedCall(m_ShowTime, [this] { Hide(); }, this);
}

void TextArea::Hide() {
    if (m_HideCall) m_HideCall->Kill();
    m_HideCall.reset();
    gameObject()->SetActive(false);
}

bool TextArea::shown() const { return gameObject()->activeSelf(); }

}  // namespace game
