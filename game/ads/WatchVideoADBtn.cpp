/*
 * Prepares a reward button once at start: type 0 hides the whole object, other types get a
 * two-line caption and an enabled button.
 */
#include "game/ads/WatchVideoADBtn.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

const char* WatchVideoADBtn::TypeName(VideoRewarfType type) {
    switch (type) {
        case VideoRewarfType::筹码: return "筹码";
        case VideoRewarfType::体力: return "体力";
        default: return "不显示";
    }
}

void WatchVideoADBtn::Start() {
    if (videoRewarfType == VideoRewarfType::不显示) {
        gameObject()->SetActive(false);
        return;
    }
    // The line break puts the reward's name under "免费".
    if (engine::Text* t = m_WatchAdText.Get()) t->SetText(std::string("免费\n") + TypeName(videoRewarfType));
    if (engine::Button* b = m_WatchBtn.Get()) b->SetInteractable(true);
}

}  // namespace game
