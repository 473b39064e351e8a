#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

// The fine-aim wheel beside the power bar: the finger's travel along it turns the cue by a small
// fixed ratio, for the last fractions of a degree that a drag on the table makes hard. Travel to
// the right turns the aim clockwise on screen, to the left anticlockwise. It turns only while a
// person aims; its ridges roll with the finger so the wheel is seen to turn.
class FineAim : public engine::Component,
                public engine::IInitializePotentialDragHandler,
                public engine::IBeginDragHandler,
                public engine::IDragHandler {
public:
    static constexpr float kDegreesPerPixel = 0.05f;

    // The ridges, rolled along the wheel's width and faded towards its edges like a drum's.
    std::vector<engine::Handle<engine::Image>> m_Ridges;
    float m_RidgeSpacing = 16.0f;  // local units
    // Drawn over the wheel while the HUD's global mask is up (the computer plays, balls roll).
    engine::Handle<engine::GameObject> m_Dim;
    engine::Handle<engine::GameObject> m_GlobalMask;

    void Start() override;
    void LateUpdate() override;

    // Every pixel counts, from the first one.
    void OnInitializePotentialDrag(engine::PointerEventData& e) override { e.useDragThreshold = false; }
    void OnBeginDrag(engine::PointerEventData&) override {}
    void OnDrag(engine::PointerEventData& e) override;

    // Turns the cue for a travel of `pixels` along the wheel (positive to the right); false when
    // nobody may aim now.
    bool Turn(float pixels);
    float roll() const { return m_Roll; }

private:
    bool MayTurn() const;
    void PlaceRidges();
    float m_Roll = 0.0f;  // local units the ridges have rolled, wrapped to one spacing
};

}  // namespace game
