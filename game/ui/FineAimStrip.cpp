/*
 * Builds the fine-aim wheel's widgets under the HUD's power bar and hands them to a FineAim
 * component. The rounded well carries the component and the clipping mask; ridges, notch and
 * dimming cover are its children. FineAim receives the ridges, the cover and the HUD's global mask
 * as they stand at the time of the call.
 */
#include "game/ui/FineAimStrip.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "game/control/FineAim.h"
#include "game/control/FireSlider.h"
#include "game/ui/BaseUIController.h"
#include "game/ui/Theme.h"
#include "game/ui/UIDefs.h"

namespace game {

namespace {
constexpr int kRidges = 8;
constexpr float kRidgeSpacing = 16.0f;
constexpr float kHeight = 72.0f;  // above the touch target
constexpr float kGap = 8.0f;
}  // namespace

// Returns null, with nothing built, when the HUD or its fire slider is missing.
FineAim* BuildFineAimStrip(BaseUIController* hud) {
    FireSlider* bar = hud ? hud->m_FireSlider.Get() : nullptr;
    if (!bar) return nullptr;
    const Theme& theme = Theme::Get();
    const Theme::Palette& p = theme.palette;

    // A drum seen from the front: ridges rolling under a fixed gold notch, in a well of its own.
    ImageDef well = ImageDef::RoundedRect("FineAim", RectDef::Span({0, 0}, {1, 0}, {0.5f, 1}, {0, -kGap}, {0, kHeight}),
                                          theme.radius.inset, p.well)
                        .TakingPointer();
    engine::Image* ground = BuildImage(bar->transform(), well);
    engine::GameObject* go = ground->gameObject();
    go->AddComponent<engine::RectMask2D>();
    auto* wheel = go->AddComponent<FineAim>();
    wheel->m_RidgeSpacing = kRidgeSpacing;
    // Each ridge starts at the centre; only the spacing is handed to the wheel here. Ridges are 72
    // - 24 = 48 high, the notch 64.
    for (int i = 0; i < kRidges; ++i)
        wheel->m_Ridges.emplace_back(BuildImage(
            go->transform(), ImageDef::RoundedRect("Ridge" + std::to_string(i), RectDef::Centered({0, 0}, {4, kHeight - 24}), 2, p.marker)));
    BuildImage(go->transform(), ImageDef::RoundedRect("Notch", RectDef::Centered({0, 0}, {4, kHeight - 8}), 2, p.gold));
    engine::Image* dim = BuildImage(go->transform(), ImageDef::RoundedRect("Dim", RectDef::Fill(), theme.radius.inset, p.dim));
    dim->gameObject()->SetActive(false);
    wheel->m_Dim = dim->gameObject();
    wheel->m_GlobalMask = hud->m_GlobalMask;
    return wheel;
}

}  // namespace game
