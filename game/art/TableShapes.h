#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Pixmap.h"

namespace game {

// The table's solid parts as the camera above sees them, built in code from the table's
// measurements (TableGeometry): flat tops and bevels, so the light shapes them. Every function is
// pure: same measurements, same triangles.
struct TableShapes {
    // The wooden frame: four mitred strips (grain along each), a flat top and a rounded outer edge.
    std::shared_ptr<engine::Mesh> rails;
    // The rubber cushions: from the nose line (where balls touch) to the frame, each end cut along
    // its jaw down to the pocket, with the sloped face towards the bed.
    std::shared_ptr<engine::Mesh> cushions;
    // The sights inlaid in the frame.
    std::shared_ptr<engine::Mesh> sights;
    // The leather of each pocket: an arc round the back of the hole, over the frame's cut.
    std::shared_ptr<engine::Mesh> pocketRims;
    // The cushions' shade on the cloth beside each nose.
    std::shared_ptr<engine::Mesh> cushionShade;
};

TableShapes BuildTableShapes();

// Where the holes are, world x and z, and the radius a hole is drawn with.
struct PocketSpot {
    engine::Vector2 centre;
    engine::Vector2 outward;  // unit, away from the bed
};
std::vector<PocketSpot> PocketSpots();
float PocketDrawRadius();

// The hole seen from above: the liner falling away into the dark, lit on the side the light comes
// from; alpha 0 outside the circle.
engine::Pixmap PocketWell(int size = 128);
// A shade fading across its width (u): dark at u = 0, clear at u = 1.
engine::Pixmap ShadeRamp(int width = 64);
// The cue lying along x, its tip at the right: a tapered maple shaft, an ivory ferrule and the
// blue tip, a joint ring, a dark butt with inlaid points, a rubber bumper. Alpha outside it.
engine::Pixmap CueStick(int length = 1024, int thickness = 32);

}  // namespace game
