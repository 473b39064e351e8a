#include "game/table/TableProfile.h"

#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void TableProfile::SetSurfaceColor(int index) {
    if (index >= 0 && index < static_cast<int>(m_Colors.size())) {
        for (auto& h : m_SurfaceProfile)
            if (engine::MeshRenderer* r = h.Get(); r && r->material) {
                // Each cloth piece owns its material copy, so recolouring one table leaves the shared one alone.
                auto m = std::make_shared<engine::Material>(*r->material);
                m->color = m_Colors[static_cast<size_t>(index)];
                r->material = m;
            }
    }
    SetProfile(index);
}

void TableProfile::SetProfile(int profile) {
    m_CurrentProfile = profile;
    const std::string prefix = "TableProfile/Profile" + std::to_string(profile) + "/";
    // Left, right, then the two top and the two bottom rails.
    const char* names[6] = {"VerticalRail",         "VerticalRail",         "HorizontalTopRail",
                            "HorizontalTopRail",    "HorizontalBottomRail", "HorizontalBottomRail"};
    for (size_t i = 0; i < m_Profile.size() && i < 6; ++i)
        if (engine::SpriteRenderer* r = m_Profile[i].Get())
            if (auto s = engine::Sprite::Find(prefix + names[i])) r->sprite = s;
}

}  // namespace game
