#pragma once
#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace engine {

// How a surface looks: colour times texture, lit (ambient + diffuse + a specular highlight) or
// unlit, opaque or alpha-blended.
class Material {
public:
    static std::shared_ptr<Material> Create(Color color = Colors::white, std::shared_ptr<Texture> texture = nullptr,
                                            bool lit = true);

    std::string name;
    Color color = Colors::white;
    std::shared_ptr<Texture> mainTexture;
    Vector2 mainTextureScale{1, 1};
    Vector2 mainTextureOffset{0, 0};
    bool lit = true;
    bool transparent = false;
    bool doubleSided = false;
    float shininess = 32.0f;        // specular exponent
    float specularStrength = 0.25f; // 0 for matte cloth
    float rimStrength = 0.0f;       // a soft fresnel rim, for glossy balls
    Color emission = Colors::clear;
    // Lower draws first; transparent materials draw after opaque ones, back to front.
    int renderQueue = 2000;
    // Off: drawn over whatever lies nearer. With writesDepth a transparent surface also leaves its
    // own depth: a hole drawn deep below the surfaces it cuts through then shows what sinks into it.
    bool depthTest = true;
    bool writesDepth = false;  // transparent materials only; opaque ones always write depth
    // Darkened below y = 0 as the light's depthFade says (what sinks into a hole); off for art
    // that is painted dark already.
    bool fadesBelowGround = true;

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
};

}  // namespace engine
