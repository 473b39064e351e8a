#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"
#include "game/ui/TutorialPieces.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

// The tutorial of level 2-1: tap the ball, open the spin panel, drag the spin marker down to full
// back-spin, raise the cue to 64 degrees, then shoot at full strength.
class MasseTutorial : public TutorialOverlay {
public:
    static constexpr const char* kTemplate = "Tutorial/SidingTutorial";
    static constexpr const char* kStepParameter = "TutorialStep2";
    static constexpr int kTextBase = 142;
    static constexpr int kMasseAngle = 64;
    static constexpr float kShotStrength = 1.0f;
    static constexpr float kMinRelease = 0.02f;
    // The marker's path ends here on a face whose marker travels kReferenceTravel from the
    // centre; a face of another size scales it.
    static constexpr float kReferenceTravel = 33.0f;

    static engine::GameObject* Build(engine::Transform* parent);

    engine::Handle<engine::RectTransform> m_DragArea;
    engine::Handle<engine::Transform> m_RefBall;
    bool m_Drag = false;
    engine::Vector2 m_FinalPosition{4.4f, -32.2f};

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    void Next() override;

    void OnPointClick(engine::PointerEventData& e);
    void OnPointerDragBegin(engine::PointerEventData& e);
    void OnPointerDrag(engine::PointerEventData& e);
    void OnSliderDrag(engine::PointerEventData& e);
    void OnSliderDragEnd(engine::PointerEventData& e);

    // The end of the marker's path on this HUD's ball face.
    engine::Vector2 FinalPosition() const;

private:
    void SpinPanelTrigger(const char* trigger);
    void PlaceDragArea(engine::Transform* centre, engine::Vector2 size);
    bool m_Started = false;
};

}  // namespace game
