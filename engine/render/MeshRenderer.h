#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// Draws a mesh at its object's transform with the renderer's material.
class MeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> mesh;

    void CollectDraws(const Camera& camera, std::vector<DrawItem>& out) override;
};

}  // namespace engine
