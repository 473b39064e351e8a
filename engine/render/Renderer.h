#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class Camera;

// One draw the renderer will make: a mesh with a material at a matrix, plus an optional per-draw
// colour (sprites and particles tint this way without cloning materials).
struct DrawItem {
    Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Matrix4 model{1.0f};
    Color tint = Colors::white;
    int sortingOrder = 0;
    // Sprites drawn from a shape rather than a texture.
    int shapeKind = 0;       // 0 texture, 1 rounded rect, 2 ellipse, 3 ring
    Vector4 shapeParams{0};  // half size x, half size y, radius or thickness, softness
    Vector4 uvRect{0, 0, 1, 1};
    const Texture* texture = nullptr;  // instead of the material's (sprites)
    bool billboard = false;            // turn the quad to face the camera
};

// Base of everything drawn in the world. Disabling the component or deactivating its object hides
// it; the camera's culling mask is matched against the object's layer.
class Renderer : public Component {
public:
    std::shared_ptr<Material> material;
    int sortingOrder = 0;  // among transparent draws, higher draws later
    // Part of the still background (a table, a floor): drawn once into its camera's cached layer
    // and composited from there until one of the cached draws changes. Whatever moves is drawn
    // over the layer every frame, hidden by it where the layer is nearer.
    bool cached = false;

    // Enabled renderers on active objects, in creation order.
    static const std::vector<Renderer*>& All();
    bool isVisible() const { return isActiveAndEnabled(); }

    // Appends this renderer's draws for the camera (called by the render system).
    virtual void CollectDraws(const Camera& camera, std::vector<DrawItem>& out) = 0;

    void Awake() override;
    void OnDestroy() override;
    ~Renderer() override;

private:
    bool m_registered = false;
};

}  // namespace engine
