#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite (or a plain rectangle when it has none) stretched over its rect, tinted by colour.
// Sliced draws nine-slice by the sprite's border; Filled shows part of it: horizontal, vertical or
// radial over 360 degrees from an origin, clockwise or not.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // A second colour at the bottom edge for a vertical gradient (unset: flat colour).
    bool useGradient = false;
    Color gradientBottom = Colors::white;
    // Nine-slice border scale: border pixels per rect unit (1 = the sprite's pixels map 1:1).
    float pixelsPerUnitMultiplier = 1.0f;

    void SetFillAmount(float f) { fillAmount = Mathf::Clamp01(f); }
    void SetNativeSize();

    void PopulateMesh(UIMesh& mesh, float alpha) override;
    bool RaycastLocal(Vector2 localPoint) const override;
};

}  // namespace engine
