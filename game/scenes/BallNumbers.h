#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace game {

// The numbers on the balls, sharp at any window size: each numbered ball carries its two number
// discs as patches laid on the sphere, and their pictures are drawn by the font at the size they
// are shown at (drawn again when the window or the table camera changes). A disc shows only while
// its ball shows its own numbered look (a special ball's look hides them).
class BallNumbers : public engine::Component {
public:
    // Adds the two discs to a numbered ball (1..15) drawn by `ball` with `look`.
    void Attach(engine::MeshRenderer* ball, int number, const std::shared_ptr<engine::Material>& look);
    void LateUpdate() override;

    int discPixels() const { return m_pixels; }

private:
    struct Entry {
        engine::Handle<engine::MeshRenderer> ball;
        std::shared_ptr<engine::Material> look;
        std::array<engine::Handle<engine::MeshRenderer>, 2> discs;
    };
    std::vector<Entry> m_entries;
    std::array<std::shared_ptr<engine::Texture>, 16> m_textures;
    std::array<std::shared_ptr<engine::Material>, 16> m_looks;
    std::shared_ptr<engine::Mesh> m_cap;
    int m_pixels = 0;
};

}  // namespace game
