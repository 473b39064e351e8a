/*
 * Makes the table's physics surfaces and, when visuals are wanted, its looks and sprites. The
 * painted pictures are requested as one ordered list, come back in that order and are then picked
 * out by position, so the list and the indices below it must change together. Textures are made
 * once and shared where several looks show the same cloth or wood.
 */
#include "game/scenes/TableMaterials.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/render/Texture.h"
#include "game/art/ArtTexture.h"
#include "game/art/BallArt.h"
#include "game/art/TableArt.h"
#include "game/art/TableShapes.h"
#include "game/scenes/PaintedCache.h"

namespace game {

using engine::PhysicMaterial;
using engine::PhysicMaterialCombine;

namespace {
// The two values are what a pair of such surfaces gives when they touch each other. Against the
// ball the product differs: Pocket's friction is sqrt(0.3) * sqrt(0.05), about 0.12, and its
// bounce sqrt(0.05) * sqrt(0.95), about 0.22.
std::shared_ptr<PhysicMaterial> Surface(const char* name, float pairFriction, float pairBounce) {
    return PhysicMaterial::Create(name, std::sqrt(pairFriction), std::sqrt(pairBounce), PhysicMaterialCombine::Multiply,
                                  PhysicMaterialCombine::Multiply);
}
}  // namespace

TableMaterials TableMaterials::Make(bool visuals) {
    TableMaterials m;
    // About 0.224 and 0.975, so two balls multiply back to 0.05 and 0.95.
    const float ballFriction = std::sqrt(0.05f), ballBounce = std::sqrt(0.95f);
    m.ball = PhysicMaterial::Create("Ball", ballFriction, ballBounce, PhysicMaterialCombine::Multiply,
                                    PhysicMaterialCombine::Multiply);
    // Dividing by the ball's share makes the product with a ball come out exact: 0.20 / 0.224 is
    // about 0.894, and 0.894 * 0.224 gives 0.20 again. The cushion is worked out the same way.
    m.cloth = PhysicMaterial::Create("Cloth", 0.20f / ballFriction, 0.20f / ballBounce, PhysicMaterialCombine::Multiply,
                                     PhysicMaterialCombine::Multiply);
    m.cushion = PhysicMaterial::Create("Cushion", 0.15f / ballFriction, 0.90f / ballBounce,
                                       PhysicMaterialCombine::Multiply, PhysicMaterialCombine::Multiply);
    m.pocket = Surface("Pocket", 0.3f, 0.05f);
    m.rack = Surface("Rack", 0.2f, 0.1f);
    // Without visuals nothing is painted or read, no icons are registered, and the looks and
    // sprites stay null.
    if (!visuals) return m;

    // The pictures: painted side by side on a build's first start, read back on every later one.
    std::vector<PaintedCache::Entry> entries;
    // Balls take places 0 to 15, so a ball's id is also its index. The id is captured by value
    // because the painting runs after the loop has ended. The size stands both in the recipe and
    // in the call, and the two must agree.
    for (int id = 0; id < 16; ++id)
        entries.push_back({"Ball" + std::to_string(id) + "@256", [id] { return BallTexture(id, 256); }});
    entries.push_back({"Cloth@512x256", [] { return Cloth(512, 256, ClothGreen()); }});
    entries.push_back({"Wood@512x64", [] { return Wood(512, 64); }});
    entries.push_back({"PocketWell@128", [] { return PocketWell(128); }});
    entries.push_back({"ShadeRamp@64", [] { return ShadeRamp(64); }});
    entries.push_back({"BallShadow@96", [] { return BallShadow(96); }});
    entries.push_back({"SoftDot@32", [] { return SoftDot(32); }});
    // Sixteen balls and the six pictures after them fill places 0 to 21. An entry added before the
    // icons shifts this number and the fixed indices below.
    constexpr size_t kIcons = 22;  // the HUD's ball icons follow
    for (int id = 0; id < 16; ++id)
        entries.push_back({"BallIcon" + std::to_string(id) + "@64", [id] { return BallIcon(id, 64); }});
    const std::vector<engine::Pixmap> pictures = PaintedCache::Get(entries);
    const engine::Pixmap &cloth = pictures[16], &wood = pictures[17], &well = pictures[18];

    m.clothLook = engine::Material::Create(ClothGreen(), MakeTexture(cloth, "Cloth", true));
    m.clothLook->specularStrength = 0.0f;
    const auto woodTexture = MakeTexture(wood, "Wood", true);
    m.woodLook = engine::Material::Create(engine::Colors::white, woodTexture);
    m.woodLook->shininess = 24.0f;
    // The factor darkens the green but scales alpha too; adding 0.55 brings an opaque colour back
    // to 0.45 + 0.55 = 1. The cushion tops do the same with 0.76 and 0.24.
    m.rackLook = engine::Material::Create(ClothGreen() * 0.45f + engine::Color(0, 0, 0, 0.55f), m.clothLook->mainTexture);
    m.rackLook->specularStrength = 0.0f;
    for (int id = 0; id < 16; ++id) {
        auto look = engine::Material::Create(engine::Colors::white,
                                             MakeTexture(pictures[static_cast<size_t>(id)], "Ball" + std::to_string(id)));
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
    m.wellLook = engine::Material::Create(engine::Colors::white, MakeTexture(well, "PocketWell"), false);
    m.wellLook->transparent = true;
    m.wellLook->depthTest = false;
    // The disc's own depth replaces that of the cloth above it, so a ball drawn afterwards is
    // compared with the pocket's floor and not with the table's surface.
    m.wellLook->writesDepth = true;
    m.wellLook->renderQueue = 3000;
    m.wellLook->fadesBelowGround = false;
    m.shadeLook = engine::Material::Create(engine::Colors::white, MakeTexture(pictures[19], "CushionShade"), false);
    m.shadeLook->transparent = true;
    m.shadowSprite = engine::Sprite::FromTexture(MakeTexture(pictures[20], "BallShadow"), "BallShadow");
    m.glintSprite = engine::Sprite::FromTexture(MakeTexture(pictures[21], "Glint"), "Glint");
    // Takes everything from place 22 to the end, so the icons must stay last in the list, in order
    // of ball id.
    RegisterBallIcons(std::vector<engine::Pixmap>(pictures.begin() + kIcons, pictures.end()));
    return m;
}

}  // namespace game
