#pragma once
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// A sprite on a quad in its object's XY plane (turn the object (90, 0, 0) to lay it on the table),
// drawn alpha-blended without writing depth: pocket marks, shadows, glows.
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Colors::white;
    bool flipX = false, flipY = false;
    // World size of the quad; zero means the sprite's pixels / pixels-per-unit.
    Vector2 size{0.0f};

    Vector2 DrawSize() const;
    void CollectDraws(const Camera& camera, std::vector<DrawItem>& out) override;
};

}  // namespace engine
