/*
 * Runs a five-step guided shot as an overlay on the battle HUD. Build creates the pieces and
 * routes their pointer events to the handlers; Start opens the sequence once a reference ball has
 * been looked for. A tap or drag handler acts only when the animator state and m_Step agree, so
 * input during a change of state is ignored, and it calls Next when its goal is met. Next then
 * moves the hand and the drag area to what the new step needs.
 */
#include "game/ui/MasseTutorial.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/control/FireSlider.h"
#include "game/control/OperateArea.h"
#include "game/control/PointerOperation.h"
#include "game/control/PoolCue.h"
#include "game/control/Siding.h"
#include "game/control/SidingAnchor.h"
#include "game/core/MathTools.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"
#include "game/ui/BaseUIController.h"
#include "game/ui/Theme.h"
#include "game/ui/UIDefs.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {
// Balls parked off the table lie at z <= -999.
PoolBall* LastBallOnTable() {
    Pools* pools = Pools::Instance();
    if (!pools) return nullptr;
    PoolBall* last = nullptr;
    // There is no early exit, so the last match in array order wins: with z values 0, -999 and 0
    // the third ball is returned. The result is null when every ball is parked.
    for (PoolBall* b : pools->CustomBallsArray())
        if (b && b->position().z > -999.0f) last = b;
    return last;
}

Vector3 ScreenToUIWorld(Vector2 screen) {
    engine::Camera* ui = BaseUIController::GetUICamera();
    // Without a UI camera the screen coordinates pass through unchanged, with z at 0.
    return ui ? ui->ScreenToWorldPoint(Vector3(screen, 0.0f)) : Vector3(screen, 0.0f);
}
}  // namespace

engine::GameObject* MasseTutorial::Build(engine::Transform* parent) {
    // The first four names are the ones the handlers below hand to InState, so both places have to
    // change together.
    TutorialParts parts = BuildTutorialParts(parent, kStepParameter, {"Click", "Click2", "MasseShot", "English", "DragPower"});
    // The area a step listens on; moved and sized for each step.
    engine::Image* drag = BuildImage(parts.root->transform(), {.name = "DragArea", .rect = RectDef::Centered({0, 0}, {100, 100}),
                                                               .color = Theme::Get().palette.clear, .raycastTarget = true});
    auto* dragArea = drag->gameObject()->AddComponent<TutorialTouchArea>();
    // The drag area was added after the hand; moving the hand to the end keeps it drawn on top.
    parts.hand->SetAsLastSibling();
    auto* tut = parts.root->AddComponent<MasseTutorial>();
    tut->m_Animator = parts.animator;
    tut->m_Hand = parts.hand;
    tut->m_Texts = {parts.texts[0], parts.texts[1]};
    tut->m_SliderSimulation = parts.slider->gameObject()->GetComponent<engine::RectTransform>();
    tut->m_DragArea = drag->rectTransform();
    // Stays off until PlaceDragArea turns it on in step 3, so it catches no touches during the
    // tapping steps.
    drag->gameObject()->SetActive(false);
    // The callbacks keep a handle instead of the raw pointer: an event that arrives after the
    // overlay is gone resolves to null and does nothing.
    engine::Handle<MasseTutorial> h(tut);
    auto bind = [h](void (MasseTutorial::*fn)(engine::PointerEventData&)) {
        return [h, fn](engine::PointerEventData& e) {
            if (MasseTutorial* t = h.Get()) (t->*fn)(e);
        };
    };
    // Taps anywhere count in the tapping steps; drags only on the drag area.
    parts.screen->onClick = bind(&MasseTutorial::OnPointClick);
    // Without the threshold the drag begins at the first movement, so short, fine drags of the
    // marker count.
    dragArea->onPress = [](engine::PointerEventData& e) { e.useDragThreshold = false; };
    dragArea->onDragBegin = bind(&MasseTutorial::OnPointerDragBegin);
    dragArea->onDrag = bind(&MasseTutorial::OnPointerDrag);
    parts.slider->onPress = [](engine::PointerEventData& e) { e.useDragThreshold = false; };
    parts.slider->onDragBegin = [](engine::PointerEventData&) {};
    parts.slider->onDrag = bind(&MasseTutorial::OnSliderDrag);
    parts.slider->onDragEnd = bind(&MasseTutorial::OnSliderDragEnd);
    return parts.root;
}

void MasseTutorial::Awake() {
    SetUp();
    if (PoolBall* b = LastBallOnTable()) m_RefBall = b->transform();
}

void MasseTutorial::Start() {
    if (m_Started) return;
    m_Started = true;
    // Second try for the case where no ball lay on the table yet when Awake ran.
    if (!m_RefBall)
        if (PoolBall* b = LastBallOnTable()) m_RefBall = b->transform();
    FirstFrame();
}

Vector2 MasseTutorial::FinalPosition() const {
    Siding* s = BaseUIController::siding();
    SidingAnchor* a = s ? s->sidingAnchor() : nullptr;
    const float travel = a ? a->m_MaxOffset.y : kReferenceTravel;
    // Scales both coordinates alike, so the path keeps its direction. A travel of 66 doubles (4.4,
    // -32.2) to (8.8, -64.4); without an anchor the factor is 1.
    return m_FinalPosition * (travel / kReferenceTravel);
}

void MasseTutorial::SpinPanelTrigger(const char* trigger) {
    if (Siding* s = BaseUIController::siding())
        if (auto* a = s->gameObject()->GetComponent<engine::Animator>()) a->SetTrigger(trigger);
}

// Turns the area on and sizes it in any case; a null centre leaves it where it was. The area keeps
// its own z, so only its place in the plane follows the centre.
void MasseTutorial::PlaceDragArea(engine::Transform* centre, Vector2 size) {
    engine::RectTransform* area = m_DragArea.Get();
    if (!area) return;
    area->gameObject()->SetActive(true);
    area->SetSizeDelta(size);
    if (centre) {
        const Vector3 c = centre->position();
        area->transform()->SetPosition(Vector3(c.x, c.y, area->transform()->position().z));
    }
}

void MasseTutorial::Next() {
    NextHead(kStepParameter, kTextBase);
    // A finger still down from the last step must begin a new drag before OnPointerDrag reacts
    // again. This stops the marker drag of step 3 from running on into the cue raising of step 4.
    m_Drag = false;
    Siding* siding = BaseUIController::siding();
    switch (m_Step) {
        case 1:
            // The ball's position is in table space, so it is converted before the hand can go
            // there.
            if (engine::Transform* b = m_RefBall.Get()) HandToWorld(MathTools::World2UI(b->position()));
            break;
        case 2:
            // The spin panel's toggle; this HUD keeps the panel open, so the hand shows its face.
            if (siding) {
                engine::Transform* toggle = siding->transform()->Find("Toggle");
                if (!toggle && siding->sideBallO()) toggle = siding->sideBallO()->transform();
                if (toggle) HandToWorld(toggle->position());
            }
            break;
        case 3:
            if (siding && siding->anchorO()) {
                HandToWorld(siding->anchorO()->position());
                engine::RectTransform* face = siding->sideBallO();
                // Four times the face in each direction, so the finger may wander well outside it:
                // a face of 100 by 100 gives an area of 400 by 400, the same as the fallback.
                PlaceDragArea(siding->anchorO()->parent(), face ? face->rect().size() * 4.0f : Vector2(400));
            }
            break;
        case 4:
            if (siding && siding->masseText()) {
                engine::Transform* label = siding->masseText();
                HandToWorld(label->position() + Vector3(-0.5f, 0.2f, 0.0f));
                // Centres on the label's grandparent when there is one, otherwise on the label
                // itself.
                engine::Transform* grand = label->parent() ? label->parent()->parent() : nullptr;
                PlaceDragArea(grand ? grand : label, Vector2(850, 850));
            }
            break;
        case 5:
            HandToSlider();
            // The large area of step 4 would otherwise stay active and could take touches meant
            // for the slider.
            if (engine::RectTransform* area = m_DragArea.Get()) area->gameObject()->SetActive(false);
            break;
        // Any step outside 1 to 5 ends the tutorial, so a new step needs its own case here.
        default: DestroySelf(); break;
    }
}

void MasseTutorial::OnPointClick(engine::PointerEventData&) {
    if (InState("Click") && m_Step == 1) {
        OperateArea* op = BaseUIController::cueOperateArea();
        // Aims at the reference ball for the player. If the operate area or the ball is missing
        // the aim is skipped, but the step still advances.
        if (engine::Transform* b = m_RefBall.Get(); op && b) op->pointerOperation()->PointerAtWorld(b->position());
        Next();
    } else if (InState("Click2") && m_Step == 2) {
        SpinPanelTrigger("Show");
        Next();
    }
}

void MasseTutorial::OnPointerDragBegin(engine::PointerEventData&) { m_Drag = true; }

void MasseTutorial::OnPointerDrag(engine::PointerEventData& e) {
    if (!m_Drag) return;
    Siding* siding = BaseUIController::siding();
    if (!siding) return;
    if (InState("MasseShot") && m_Step == 3) {
        engine::RectTransform* face = siding->sideBallO();
        SidingAnchor* anchor = siding->sidingAnchor();
        if (!face || !anchor) return;
        const Vector2 end = FinalPosition();
        // Brings the finger into the face's local space, the space in which the end position is
        // given.
        const Vector3 local = face->transform()->InverseTransformPoint(ScreenToUIWorld(e.position));
        // Only the finger's height counts; x is derived from it. With the end at (4.4, -32.2), a
        // local y of -16.1 puts the marker at (2.2, -16.1), while -50 is clamped to the end itself
        // and anything above the centre stays at 0.
        const float y = std::clamp(local.y, end.y, 0.0f);
        // Along the straight path from the centre to the end.
        anchor->SetTargetPosition(Vector3(y / end.y * end.x, y, 0.0f));
        if (siding->sidingOffset().y == -1.0f) Next();
    } else if (InState("English") && m_Step == 4) {
        siding->OnCueDrag(e);
        const int angle = siding->MasseAngle();
        engine::LoggerHelper::Debug("drag angle:" + std::to_string(angle), false);
        // Pulls an overshoot back so that the equality test below can succeed: a drag to 70 is set
        // to 64 and passes, while 63 leaves the step open.
        if (angle > kMasseAngle) siding->SetMasseAngle(kMasseAngle);
        if (siding->MasseAngle() == kMasseAngle) {
            Next();
            SpinPanelTrigger("Hide");
        }
    }
}

// The marker glides to where the finger is: a finger that holds still at the bottom still
// reaches full back-spin once the glide ends.
void MasseTutorial::LateUpdate() {
    // When OnPointerDrag has already advanced in this frame, the step is no longer 3 and m_Drag is
    // cleared, so the step cannot advance twice.
    if (m_Step != 3 || !m_Drag || !InState("MasseShot")) return;
    if (Siding* s = BaseUIController::siding(); s && s->sidingOffset().y == -1.0f) Next();
}

void MasseTutorial::OnSliderDrag(engine::PointerEventData& e) { PassSliderDrag(e); }

void MasseTutorial::OnSliderDragEnd(engine::PointerEventData& e) { ShootOnSliderRelease(e, kMinRelease, kShotStrength); }

}  // namespace game
