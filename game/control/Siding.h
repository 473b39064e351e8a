#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class SidingAnchor;

// The spin panel: a touch on the ball face picks the contact offset, dragging the side-view cue
// picks the elevation (0..90). Both reset at every new turn.
class Siding : public engine::Component {
public:
    engine::Handle<engine::RectTransform> m_SideballO;
    engine::Handle<engine::RectTransform> m_AnchorO;
    engine::Handle<SidingAnchor> m_SidingAnchor;
    engine::Handle<engine::Text> m_MasseText;
    engine::Handle<engine::RectTransform> m_MasseCue;
    engine::Handle<engine::RectTransform> m_MasseIcon;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnSiding(engine::PointerEventData& e);
    void OnCueDrag(engine::PointerEventData& e);
    // vc: a UI-camera world point.
    void CalculateAnchorOffset(const engine::Vector3& vc);
    void _SidingAnchorOffset(const engine::Vector2& offset);
    void CalculateMasseCueOffset(const engine::Vector3& worldPosition);
    void _ResetVerticalDegreeSlider();
    void ResetAnchorOffset(int i);

    int MasseAngle() const;
    void SetMasseAngle(int value);
    engine::Vector2 sidingOffset() const;
    engine::Transform* anchorO() const;
    engine::RectTransform* sideBallO() const { return m_SideballO.Get(); }
    engine::Transform* masseText() const;
    SidingAnchor* sidingAnchor() const { return m_SidingAnchor.Get(); }

private:
    engine::Vector3 ScreenToUIWorld(engine::Vector2 screen) const;
};

}  // namespace game
