/*
 * Puts together the drawn table from the meshes BuildTableShapes returns and the looks in
 * TableMaterials. Each part becomes a child of one TableLook object with its own renderer, and the
 * pocket holes follow as flat planes placed at the pocket spots.
 */
#include "game/scenes/TableLook.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/TableShapes.h"
#include "game/scenes/TableMaterials.h"

namespace game {

namespace {

// The mesh and the look come by value and are moved into the renderer, so a caller may pass the
// same pointer again, as the wells do with disc.
void Piece(engine::Transform* parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
           std::shared_ptr<engine::Material> look, engine::Vector3 at = engine::Vector3(0.0f)) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform()->SetPosition(at);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material = std::move(look);
    r->cached = true;
}

}  // namespace

void BuildTableLook(engine::Transform* table, const TableMaterials& mats) {
    engine::GameObject* look = engine::GameObject::Create("TableLook", table);
    engine::Transform* t = look->transform();
    const TableShapes shapes = BuildTableShapes();
    Piece(t, "Frame", shapes.rails, mats.railLook);
    Piece(t, "CushionTops", shapes.cushions, mats.cushionTopLook);
    Piece(t, "Sights", shapes.sights, mats.sightLook);
    Piece(t, "PocketLeather", shapes.pocketRims, mats.rimLook);
    Piece(t, "CushionShade", shapes.cushionShade, mats.shadeLook);
    // Each hole as a disc at the depth of the pocket's floor, drawn over the table above it.
    const float r = PocketDrawRadius();
    // One mesh serves every well. A spot's centre is two-dimensional, so its y becomes the z of
    // the position.
    auto disc = engine::Mesh::Plane(2 * r, 2 * r);
    int i = 0;
    for (const PocketSpot& p : PocketSpots())
        Piece(t, "Well" + std::to_string(i++), disc, mats.wellLook, {p.centre.x, -1.3f, p.centre.y});
}

}  // namespace game
