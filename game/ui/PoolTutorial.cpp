/*
 * Builds a guided overlay over the pool table and takes the player from tapping a ball through
 * aiming to the power slider. Build ties the pointer callbacks of the click area, the screen and
 * the slider to the component, and the tap and cue-drag handlers forward to the operate area, so
 * the real control does the work. Next prepares the step that m_Step holds, while OnNext raises
 * m_Step and tells the animator. In the aiming step Next stores the wanted direction in
 * m_PointerDir, and LateUpdate ends the step once the cue matches it.
 */
#include "game/ui/PoolTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/control/CueAndGuidelines.h"
#include "game/control/FireSlider.h"
#include "game/control/OperateArea.h"
#include "game/control/PoolCue.h"
#include "game/control/Siding.h"
#include "game/core/MathTools.h"
#include "game/table/PocketTrigger.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"
#include "game/table/SupportTools.h"
#include "game/ui/BaseUIController.h"
#include "game/ui/Theme.h"
#include "game/ui/UIDefs.h"

namespace game {

using engine::Vector3;

namespace {
// Null without a Pools instance or with an empty ball list; callers then skip whatever depends on
// a ball.
PoolBall* FirstBall() {
    Pools* pools = Pools::Instance();
    if (!pools) return nullptr;
    const std::vector<PoolBall*> balls = pools->CustomBallsArray();
    return balls.empty() ? nullptr : balls.front();
}
}  // namespace

engine::GameObject* PoolTutorial::Build(engine::Transform* parent) {
    TutorialParts parts = BuildTutorialParts(parent, kStepParameter, {"Click", "DragCue", "DragPower"});
    // The tap of step 1 counts only on the ball.
    engine::Image* click = BuildImage(parts.root->transform(), ImageDef::Ring("ClickArea", RectDef::Centered({0, 0}, {110, 110}), 0.08f,
                                                                              Theme::Get().palette.gold)
                                                                   .TakingPointer());
    auto* clickArea = click->gameObject()->AddComponent<TutorialTouchArea>();
    // The hand draws over the click area.
    parts.hand->SetAsLastSibling();
    auto* tut = parts.root->AddComponent<PoolTutorial>();
    tut->m_Animator = parts.animator;
    tut->m_Hand = parts.hand;
    tut->m_Texts = {parts.texts[0], parts.texts[1]};
    tut->m_SliderSimulation = parts.slider->gameObject()->GetComponent<engine::RectTransform>();
    tut->m_ClickArea = click->gameObject();
    // Hidden until Next prepares step 1 and lays it over the ball; step 2 hides it again.
    click->gameObject()->SetActive(false);
    // The callbacks hold a handle, not a raw pointer, so an event that comes after the component
    // is gone finds null and does nothing.
    engine::Handle<PoolTutorial> h(tut);
    auto bind = [h](void (PoolTutorial::*fn)(engine::PointerEventData&)) {
        return [h, fn](engine::PointerEventData& e) {
            if (PoolTutorial* t = h.Get()) (t->*fn)(e);
        };
    };
    clickArea->onClick = bind(&PoolTutorial::OnPointClick);
    parts.screen->onPress = bind(&PoolTutorial::OnPointerPress);
    parts.screen->onDragBegin = bind(&PoolTutorial::OnPointerDragBegin);
    parts.screen->onDrag = bind(&PoolTutorial::OnPointerDrag);
    parts.screen->onDragEnd = bind(&PoolTutorial::OnPointerDragEnd);
    // Without the drag threshold the slider answers the first small movement instead of waiting
    // for the pointer to travel a minimum distance.
    parts.slider->onPress = [](engine::PointerEventData& e) { e.useDragThreshold = false; };
    parts.slider->onDragBegin = [](engine::PointerEventData&) {};
    parts.slider->onDrag = bind(&PoolTutorial::OnSliderDrag);
    parts.slider->onDragEnd = bind(&PoolTutorial::OnSliderDragEnd);
    return parts.root;
}

void PoolTutorial::Awake() { SetUp(); }

void PoolTutorial::Start() {
    // Keeps FirstFrame to a single run even if Start is called again.
    if (m_Started) return;
    m_Started = true;
    FirstFrame();
}

// Steps 1 to 3 have their own branches; another value, such as 4, removes the overlay. m_Step is
// read after NextHead has run.
void PoolTutorial::Next() {
    NextHead(kStepParameter, kTextBase);
    if (m_Step == 1) {
        if (PoolBall* ball = FirstBall()) {
            const Vector3 at = MathTools::World2UI(ball->position());
            HandToWorld(at);
            if (engine::GameObject* area = m_ClickArea.Get()) {
                area->SetActive(true);
                // Takes x and y from the ball but keeps the area's own z, so its depth does not
                // change.
                area->transform()->SetPosition(Vector3(at.x, at.y, area->transform()->position().z));
            }
        }
    } else if (m_Step == 2) {
        if (engine::GameObject* area = m_ClickArea.Get()) area->SetActive(false);
        HandToWorld(Vector3(0.0f));
        // Zero means that no direction is known, and LateUpdate compares nothing while it stays
        // so.
        m_PointerDir = Vector3(0.0f);
        if (PoolBall* ball = FirstBall()) {
            const Vector3 d = SupportTools::GetPointerDirWithTargetBallAndTargetPocketUI(
                ball, PocketTrigger::GetPocketWithIndexes(static_cast<int>(PocketIndexes::TopRight)));
            // Normalising a zero vector would divide by zero and leave NaN, which could not pass
            // the angle test in LateUpdate.
            if (glm::length(d) > 0.0f) m_PointerDir = glm::normalize(d);
        }
    } else if (m_Step == 3) {
        HandToSlider();
    } else {
        DestroySelf();
    }
}

void PoolTutorial::OnNext() {
    // Holds the step being left: going from 3 to 4 triggers the siding's Show, going from 4 to 5
    // removes the overlay.
    const int old = m_Step++;
    if (old == 3)
        if (Siding* s = BaseUIController::siding())
            if (auto* a = s->gameObject()->GetComponent<engine::Animator>()) a->SetTrigger("Show");
    if (engine::Animator* a = m_Animator.Get()) a->SetInteger(kStepParameter, m_Step);
    if (m_Step > 4) DestroySelf();
}

void PoolTutorial::LateUpdate() {
    if (m_Step != 2 || m_Aimed || m_PointerDir == Vector3(0.0f)) return;
    CueAndGuidelines* lines = BaseUIController::cueAndLines();
    if (!lines) return;
    const Vector3 aim = lines->GetPointerDirection();
    if (glm::length(aim) == 0.0f) return;
    // The test is strict: 0.05 degrees off ends the step, exactly 0.1 does not. m_Aimed is set
    // before Next so that the step ends once, and from then on the drag handlers stop forwarding
    // movement, which would turn the cue off its line again.
    if (MathTools::AngleBetween(aim, m_PointerDir) < kAimedWithin) {
        m_Aimed = true;
        Next();
    }
}

void PoolTutorial::OnPointClick(engine::PointerEventData& e) {
    if (!InState("Click")) return;
    // Replays the tap on the operate area at the same screen position, then prepares what follows.
    if (OperateArea* op = BaseUIController::cueOperateArea()) op->m_OnClick.Invoke(e.position);
    Next();
}

void PoolTutorial::OnPointerPress(engine::PointerEventData& e) {
    // Set before the state check, so it holds for a press in any step.
    e.useDragThreshold = false;
    if (!InState("DragCue")) return;
    if (OperateArea* op = BaseUIController::cueOperateArea()) op->OnInitializePotentialDrag(e);
}

void PoolTutorial::OnPointerDragBegin(engine::PointerEventData& e) {
    if (!InState("DragCue") || m_Aimed) return;
    if (OperateArea* op = BaseUIController::cueOperateArea()) op->OnAreaDragBegin(e);
}

void PoolTutorial::OnPointerDrag(engine::PointerEventData& e) {
    if (!InState("DragCue") || m_Aimed) return;
    if (OperateArea* op = BaseUIController::cueOperateArea()) op->OnAreaDrag(e);
}

// Ends always reach the operate area, so that a drag it began is closed; a touch it never took
// for a drag would end as a tap there, which this step does not teach.
void PoolTutorial::OnPointerDragEnd(engine::PointerEventData& e) {
    OperateArea* op = BaseUIController::cueOperateArea();
    if (op && op->dragging()) op->OnAreaDragEnd(e);
}

void PoolTutorial::OnSliderDrag(engine::PointerEventData& e) { PassSliderDrag(e); }

void PoolTutorial::OnSliderDragEnd(engine::PointerEventData& e) { ShootOnSliderRelease(e, kMinRelease, kShotStrength); }

}  // namespace game
