#pragma once

namespace engine {
class Transform;
}

namespace game {

struct TableMaterials;

// The table as the camera above sees it: the wooden frame, the cushion tops with their jaws, the
// sights, the pockets' leather and the holes themselves, the cushions' shade on the cloth. Drawn
// only: the colliders are the battle scene's. Every piece goes into the table camera's cached layer.
void BuildTableLook(engine::Transform* table, const TableMaterials& mats);

}  // namespace game
