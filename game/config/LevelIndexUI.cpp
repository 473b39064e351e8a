/*
 * Keeps the page lights and arrows in step with a pager by fading image alpha. Arrow clicks only
 * ask the pager to move; the lights change when SetLightOn is called with the new page.
 * m_LastLight remembers which light to fade out next.
 */
#include "game/config/LevelIndexUI.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

void LevelIndexUI::Start() {
    // A zero m_Time makes FadeTo set alphas directly, so page 0 shows without a fade; the
    // configured duration is then put back.
    const float time = m_Time;
    m_Time = 0.0f;
    SetLightOn(0);
    m_Time = time;
}

void LevelIndexUI::FadeTo(engine::Image* image, float alpha) {
    if (!image) return;
    engine::Tweens::Kill(image);
    if (m_Time <= 0.0f) {
        image->color.a = alpha;
        return;
    }
    // Real time: the level grid lives on the launch screen, which pausing does not stop.
    engine::Tweens::Fade([image] { return image->color; }, [image](engine::Color c) { image->color = c; }, alpha, m_Time, image)
        ->SetUnscaled();
}

void LevelIndexUI::SetLightOn(int page) {
    if (page < 0 || page >= static_cast<int>(m_Lights.size())) return;
    engine::Image* light = m_Lights[static_cast<size_t>(page)].Get();
    if (engine::Image* last = m_LastLight.Get(); last && last != light) FadeTo(last, 0.0f);
    FadeTo(light, 1.0f);
    m_LastLight = light;
    FadeTo(m_LeftArrow.Get(), page == 0 ? 0.0f : 1.0f);
    // With three lights, page 2 gives 2 + 1 < 3, which is false, so the right arrow fades out.
    FadeTo(m_RightArrow.Get(), page + 1 < static_cast<int>(m_Lights.size()) ? 1.0f : 0.0f);
}

void LevelIndexUI::OnLeftArrowClick() {
    if (SnapPager* pager = m_SnapWidget.Get()) pager->SnapTo(pager->CurrentPage() - 1);
}

void LevelIndexUI::OnRightArrowClick() {
    if (SnapPager* pager = m_SnapWidget.Get()) pager->SnapTo(pager->CurrentPage() + 1);
}

}  // namespace game
