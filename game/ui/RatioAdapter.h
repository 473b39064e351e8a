#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"  // Rect

namespace engine {
class Transform;
}

namespace game {

// Fits the orthographic table camera to the window: the whole table (bed, cushions, pockets and
// rails) and the potted-ball tray go into the part of the screen the HUD leaves free (the top
// menu, the power bar at the left, the spin panel at the right), as large as they fit, the tray at
// the table's right. A window narrower
// than the layout's least shape (a portrait one) shows the game letterboxed at that shape, both
// cameras sharing the same centred band. Follows the window when its size changes.
class RatioAdapter : public engine::Component {
public:
    struct Fit {
        float size;                 // the camera's orthographic half height, world units
        engine::Vector3 camera;     // the camera's world position
        engine::Rect viewport;      // the cameras' normalised viewport (the letterbox)
        float unitsPerWorld;        // canvas reference units per world unit
    };
    // The fit for a window of this shape (width / height).
    static Fit FitFor(float ratio);
    // The table's outline with its rails, world x and z: what every fit shows whole.
    static engine::Rect TableBounds();
    // The table with the tray beside it: what the fit makes room for.
    static engine::Rect ContentBounds();
    // Where the message line's top centre goes, in canvas units from the top centre of the
    // canvas: on the cloth just inside the top cushion, centred on the table, at any shape.
    static engine::Vector2 MessageSpot(float ratio);

    engine::Handle<engine::Transform> m_StorageRack;
    // Width / height used when no window exists (the headless tools).
    float m_DefaultRatio = 16.0f / 9.0f;

    void Awake() override;
    void LateUpdate() override;
    void Apply(float ratio);

private:
    void PlaceMessage();
    int m_width = 0, m_height = 0;
    float m_ratio = 0.0f;
};

}  // namespace game
