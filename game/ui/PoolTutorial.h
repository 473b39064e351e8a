#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"
#include "game/ui/TutorialPieces.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The tutorial of level 1-1: tap the ball, turn the cue onto the top-right pocket, pull the power
// slider and let go. Each step passes on only its own action.
class PoolTutorial : public TutorialOverlay {
public:
    static constexpr const char* kTemplate = "Tutorial/Tutorial";
    static constexpr const char* kStepParameter = "TutorialStep1";
    static constexpr int kTextBase = 139;
    static constexpr float kAimedWithin = 0.1f;  // degrees
    static constexpr float kShotStrength = 0.5f;
    static constexpr float kMinRelease = 0.02f;

    // The overlay under `parent`, as the level's rules instantiate it.
    static engine::GameObject* Build(engine::Transform* parent);

    engine::Handle<engine::GameObject> m_ClickArea;
    engine::Vector3 m_PointerDir{0.0f};
    bool m_Aimed = false;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    void Next() override;
    void OnNext();

    void OnPointClick(engine::PointerEventData& e);
    void OnPointerPress(engine::PointerEventData& e);
    void OnPointerDragBegin(engine::PointerEventData& e);
    void OnPointerDrag(engine::PointerEventData& e);
    void OnPointerDragEnd(engine::PointerEventData& e);
    void OnSliderDrag(engine::PointerEventData& e);
    void OnSliderDragEnd(engine::PointerEventData& e);

private:
    bool m_Started = false;
};

}  // namespace game
