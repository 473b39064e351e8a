/*
 * Scales chapter cards by their distance from the carousel's centre and answers taps on cards and
 * level buttons. Both kinds check for an active mask first: a locked one shows a tip, an open one
 * hands itself to onClick if that is set.
 */
#include "game/ui/ChapterCities.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/config/OrvLocalizationConfiguration.h"
#include "game/config/TextIds.h"
#include "game/core/ConstantData.h"
#include "game/storage/MissionRecords.h"
#include "game/ui/TextDialog.h"

namespace game {

// With scale 1.12 and distance 420, x = 0 gives 1.12, x = 210 or -210 gives 1.06, and 420 or
// farther gives 1. A distance of zero or less gives 1.
engine::Vector3 ChapterCities::ScaleAt(float x, float scale, float distance) {
    const float f = distance > 0 ? std::clamp(std::abs(x / distance), 0.0f, 1.0f) : 1.0f;
    const float s = scale + (1.0f - scale) * f;
    return {s, s, 1.0f};
}

void ChapterCities::LateUpdate() {
    engine::ScrollRect* scroll = m_ScrollRect.Get();
    if (!scroll) return;
    engine::Vector3 middle = transform()->position();
    // The position is the pivot, which need not be the middle, so the rectangle's centre is
    // measured instead.
    if (auto* rt = gameObject()->GetComponent<engine::RectTransform>()) middle = transform()->TransformPoint(engine::Vector3(rt->rect().center(), 0.0f));
    const float x = scroll->transform()->InverseTransformPoint(middle).x;
    const engine::Vector3 s = ScaleAt(x, m_Scale, m_Distance);
    engine::Transform* visual = m_Visual ? m_Visual.Get() : transform();
    // Only a change moves the card: a still carousel costs no redraw.
    if (glm::length(s - visual->localScale()) > 1e-4f) visual->SetLocalScale(s);
}

void ChapterCities::OnLockClick() {
    MissionRecords* records = ConstantData::missionRecords();
    const int have = records ? records->GetTotalStar() : 0;
    // With openStar 30 and 22 stars held the tip says 8. Missing records count as no stars, and
    // the number never drops below 0.
    TopBarTip::Show(OrvLocalizationConfiguration::GetFormatValue(TextId::ChapterLocked, {std::to_string(std::max(0, openStar - have))}));
}

void ChapterCities::OnClick() {
    if (engine::GameObject* m = lockMask.Get(); m && m->activeSelf()) {
        OnLockClick();
        return;
    }
    if (onClick) onClick(this);
}

void ChapterLevel::SetStar(int n) {
    // Out-of-range counts are clamped: with three stars, 5 lights three and -1 lights none.
    m_Lit = std::clamp(n, 0, static_cast<int>(stars.size()));
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
        if (engine::Image* img = stars[i].Get()) img->sprite = i < m_Lit ? blingStarImage : starImage;
}

// A button without a mask counts as open.
bool ChapterLevel::locked() const {
    engine::GameObject* m = mask.Get();
    return m && m->activeSelf();
}

void ChapterLevel::OnMaskClick() { TopBarTip::Show(TextId::LevelLocked); }

void ChapterLevel::OnClick() {
    if (locked()) {
        OnMaskClick();
        return;
    }
    if (onClick) onClick(this);
}

}  // namespace game
