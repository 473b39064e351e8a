#include "game/scenes/TableMaterials.h"

#include <cmath>
#include <string>

#include "engine/render/Texture.h"
#include "game/art/ArtTexture.h"
#include "game/art/BallArt.h"
#include "game/art/TableArt.h"

namespace game {

using engine::PhysicMaterial;
using engine::PhysicMaterialCombine;

namespace {
std::shared_ptr<PhysicMaterial> Surface(const char* name, float pairFriction, float pairBounce) {
    return PhysicMaterial::Create(name, std::sqrt(pairFriction), std::sqrt(pairBounce), PhysicMaterialCombine::Multiply,
                                  PhysicMaterialCombine::Multiply);
}
}  // namespace

TableMaterials TableMaterials::Make(bool visuals) {
    TableMaterials m;
    const float ballFriction = std::sqrt(0.05f), ballBounce = std::sqrt(0.95f);
    m.ball = PhysicMaterial::Create("Ball", ballFriction, ballBounce, PhysicMaterialCombine::Multiply,
                                    PhysicMaterialCombine::Multiply);
    m.cloth = PhysicMaterial::Create("Cloth", 0.20f / ballFriction, 0.20f / ballBounce, PhysicMaterialCombine::Multiply,
                                     PhysicMaterialCombine::Multiply);
    m.cushion = PhysicMaterial::Create("Cushion", 0.15f / ballFriction, 0.90f / ballBounce,
                                       PhysicMaterialCombine::Multiply, PhysicMaterialCombine::Multiply);
    m.pocket = Surface("Pocket", 0.3f, 0.05f);
    m.rack = Surface("Rack", 0.2f, 0.1f);
    if (!visuals) return m;

    m.clothLook = engine::Material::Create(ClothGreen(), MakeTexture(Cloth(512, 256, ClothGreen()), "Cloth", true));
    m.clothLook->specularStrength = 0.0f;
    m.woodLook = engine::Material::Create(engine::Colors::white, MakeTexture(Wood(512, 64), "Wood", true));
    m.woodLook->shininess = 24.0f;
    m.cushionLook = engine::Material::Create(ClothGreen() * 0.82f + engine::Color(0, 0, 0, 0.18f));
    m.cushionLook->specularStrength = 0.0f;
    m.rackLook = engine::Material::Create(engine::Color(0.30f, 0.18f, 0.10f, 1));
    for (int id = 0; id < 16; ++id) {
        auto look = engine::Material::Create(engine::Colors::white,
                                             MakeTexture(BallTexture(id, 256), "Ball" + std::to_string(id)));
        look->shininess = 80.0f;
        look->specularStrength = 0.6f;
        look->rimStrength = 0.15f;
        m.ballLooks[static_cast<size_t>(id)] = look;
    }
    m.holeSprite = engine::Sprite::FromTexture(MakeTexture(PocketHole(128), "PocketHole"), "PocketHole");
    m.shadowSprite = engine::Sprite::FromTexture(MakeTexture(SoftShadow(64), "BallShadow"), "BallShadow");
    m.glintSprite = engine::Sprite::FromTexture(MakeTexture(SoftDot(32), "Glint"), "Glint");
    RegisterBallIcons();
    return m;
}

}  // namespace game
