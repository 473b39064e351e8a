#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"

namespace engine {
class SpriteRenderer;
class MeshRenderer;
}  // namespace engine

namespace game {

// The table's cloth colours and rail sprites; missions pick the colour of their chapter.
class TableProfile : public engine::Component {
public:
    std::vector<engine::Color> m_Colors;
    std::vector<engine::Handle<engine::MeshRenderer>> m_SurfaceProfile;  // the cloth
    std::vector<engine::Handle<engine::SpriteRenderer>> m_Profile;      // six rail sprites
    int currentProfile() const { return m_CurrentProfile; }

    void SetSurfaceColor(int index);
    void SetProfile(int profile);

private:
    int m_CurrentProfile = 0;
};

}  // namespace game
