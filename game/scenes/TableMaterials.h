#pragma once
#include <array>
#include <memory>

#include "engine/physics/PhysicMaterial.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace game {

// Physics materials of the table and, with visuals, its looks.
//
// Every physics material multiplies, so each surface carries the square root of what a pair should
// get: ball-ball friction 0.05 and bounce 0.95, ball-cloth 0.20 and 0.20, ball-cushion 0.15 and
// 0.90. Bounce 0.2 on the cloth keeps balls on the table after hard breaks; a friction of 0.2 lets
// a struck ball slide, then roll, at about 5/7 of its speed.
struct TableMaterials {
    std::shared_ptr<engine::PhysicMaterial> ball, cloth, cushion, pocket, rack;
    std::shared_ptr<engine::Material> clothLook, woodLook, rackLook;
    // The table's look (see TableLook): frame, cushion tops, sights, pocket leather, the holes seen
    // from above, and the cushions' shade on the cloth.
    std::shared_ptr<engine::Material> railLook, cushionTopLook, sightLook, rimLook, wellLook, shadeLook;
    std::array<std::shared_ptr<engine::Material>, 16> ballLooks;
    std::shared_ptr<engine::Sprite> shadowSprite, glintSprite;

    static TableMaterials Make(bool visuals);
    std::shared_ptr<engine::Material> BallLook(int id) const { return ballLooks[static_cast<size_t>(id & 15)]; }
};

}  // namespace game
