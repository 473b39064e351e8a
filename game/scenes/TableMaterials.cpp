#include "game/scenes/TableMaterials.h"

#include <array>
#include <cmath>
#include <future>
#include <string>

#include "engine/render/Texture.h"
#include "game/art/ArtTexture.h"
#include "game/art/BallArt.h"
#include "game/art/TableArt.h"
#include "game/art/TableShapes.h"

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

    // The pictures are painted side by side: each painter is pure, and start-up waits for the
    // slowest one rather than for all of them in turn.
    auto paint = [](auto fn) { return std::async(std::launch::async, std::move(fn)); };
    std::array<std::future<engine::Pixmap>, 16> balls;
    for (int id = 0; id < 16; ++id) balls[static_cast<size_t>(id)] = paint([id] { return BallTexture(id, 256); });
    auto cloth = paint([] { return Cloth(512, 256, ClothGreen()); });
    auto wood = paint([] { return Wood(512, 64); });
    auto well = paint([] { return PocketWell(128); });
    auto small = paint([] { return std::array<engine::Pixmap, 3>{ShadeRamp(64), BallShadow(96), SoftDot(32)}; });

    m.clothLook = engine::Material::Create(ClothGreen(), MakeTexture(cloth.get(), "Cloth", true));
    m.clothLook->specularStrength = 0.0f;
    const auto woodTexture = MakeTexture(wood.get(), "Wood", true);
    m.woodLook = engine::Material::Create(engine::Colors::white, woodTexture);
    m.woodLook->shininess = 24.0f;
    m.rackLook = engine::Material::Create(ClothGreen() * 0.45f + engine::Color(0, 0, 0, 0.55f), m.clothLook->mainTexture);
    m.rackLook->specularStrength = 0.0f;
    for (int id = 0; id < 16; ++id) {
        auto look = engine::Material::Create(engine::Colors::white,
                                             MakeTexture(balls[static_cast<size_t>(id)].get(), "Ball" + std::to_string(id)));
        look->shininess = 80.0f;
        look->specularStrength = 0.6f;
        look->rimStrength = 0.15f;
        m.ballLooks[static_cast<size_t>(id)] = look;
    }
    m.railLook = engine::Material::Create(engine::Colors::white, woodTexture);
    m.railLook->shininess = 40.0f;
    m.railLook->specularStrength = 0.35f;
    m.cushionTopLook = engine::Material::Create(ClothGreen() * 0.76f + engine::Color(0, 0, 0, 0.24f), m.clothLook->mainTexture);
    m.cushionTopLook->specularStrength = 0.0f;
    m.sightLook = engine::Material::Create(engine::Color(0.93f, 0.90f, 0.80f, 1));
    m.sightLook->shininess = 60.0f;
    m.sightLook->specularStrength = 0.6f;
    m.rimLook = engine::Material::Create(engine::Color(0.07f, 0.05f, 0.04f, 1));
    m.rimLook->shininess = 24.0f;
    m.rimLook->specularStrength = 0.18f;
    // Drawn deep below the table and over whatever lies nearer: the hole is really open, and a ball
    // that sinks into it stays in sight until it rolls under the frame.
    m.wellLook = engine::Material::Create(engine::Colors::white, MakeTexture(well.get(), "PocketWell"), false);
    m.wellLook->transparent = true;
    m.wellLook->depthTest = false;
    m.wellLook->writesDepth = true;
    m.wellLook->renderQueue = 3000;
    m.wellLook->fadesBelowGround = false;
    const auto smalls = small.get();
    m.shadeLook = engine::Material::Create(engine::Colors::white, MakeTexture(smalls[0], "CushionShade"), false);
    m.shadeLook->transparent = true;
    m.shadowSprite = engine::Sprite::FromTexture(MakeTexture(smalls[1], "BallShadow"), "BallShadow");
    m.glintSprite = engine::Sprite::FromTexture(MakeTexture(smalls[2], "Glint"), "Glint");
    RegisterBallIcons();
    return m;
}

}  // namespace game
