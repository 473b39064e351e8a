#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Animator;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

// A tutorial's own touch area: takes every pointer event that lands on it and hands each to the
// tutorial, which decides what reaches the real controls.
class TutorialTouchArea : public engine::Component,
                          public engine::IPointerClickHandler,
                          public engine::IInitializePotentialDragHandler,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
public:
    using Handler = std::function<void(engine::PointerEventData&)>;
    Handler onClick, onPress, onDragBegin, onDrag, onDragEnd;

    void OnPointerClick(engine::PointerEventData& e) override { Call(onClick, e); }
    void OnInitializePotentialDrag(engine::PointerEventData& e) override { Call(onPress, e); }
    void OnBeginDrag(engine::PointerEventData& e) override { Call(onDragBegin, e); }
    void OnDrag(engine::PointerEventData& e) override { Call(onDrag, e); }
    void OnEndDrag(engine::PointerEventData& e) override { Call(onDragEnd, e); }

private:
    static void Call(const Handler& h, engine::PointerEventData& e) {
        if (h) h(e);
    }
};

// What both tutorials share: the hand whose animator shows the step being taught, two speech
// bubbles used in turn, the copy of the power slider, and the step counter. The hand's states
// follow the integer parameter `stepParameter`; the tutorial passes an action on only while the
// hand is in the state that demonstrates it.
class TutorialOverlay : public engine::Component {
public:
    static constexpr float kFade = 0.2f;
    static constexpr float kHiddenAlpha = 0.01f;

    engine::Handle<engine::Animator> m_Animator;
    engine::Handle<engine::RectTransform> m_SliderSimulation;
    std::array<engine::Handle<engine::Text>, 2> m_Texts;
    engine::Handle<engine::Transform> m_Hand;
    int m_Step = 0;

    int step() const { return m_Step; }
    bool InState(const char* state) const;
    virtual void Next() = 0;

protected:
    // The common set-up: the bubbles all but invisible, the object named "Tutorial" (the HUD's
    // back key is off while it exists).
    void SetUp();
    // The first frame: the slider copy over the power slider, bubble 0 with text 140, then Next().
    void FirstFrame();
    // The common head of Next(): the step, the hand's parameter, the bubbles swapped with the
    // step's text (step + textBase).
    void NextHead(const char* stepParameter, int textBase);
    void ShowBubble(int index, const std::string& text);
    static void FadeText(engine::Text* text, float alpha);
    static void SetTextAlpha(engine::Text* text, float alpha);
    void HandToWorld(const engine::Vector3& uiWorld);
    // Over the power slider, where a finger takes its knob.
    void HandToSlider();
    void DestroySelf();
    // The power step, shared: a drag on the slider copy moves the real slider while the hand
    // shows "DragPower"; a release above `minRelease` shoots at the lesson's `strength` and goes on.
    void PassSliderDrag(engine::PointerEventData& e);
    void ShootOnSliderRelease(engine::PointerEventData& e, float minRelease, float strength);
};

// The parts of an overlay built in code: a full-screen touch area, the bubbles, the slider copy
// and the hand with an animator whose states are `states` (step i+1 shows states[i]).
struct TutorialParts {
    engine::GameObject* root = nullptr;
    TutorialTouchArea* screen = nullptr;
    TutorialTouchArea* slider = nullptr;
    engine::Transform* hand = nullptr;
    engine::Animator* animator = nullptr;
    std::array<engine::Text*, 2> texts{};
};
TutorialParts BuildTutorialParts(engine::Transform* parent, const char* stepParameter, const std::vector<std::string>& states);

}  // namespace game
