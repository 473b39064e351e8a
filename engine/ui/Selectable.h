#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

// Shared by buttons and sliders: interactable (also through canvas groups) and a colour tint of
// the target graphic for normal, pressed and disabled.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler,
                   public IPointerEnterHandler, public IPointerExitHandler {
public:
    Handle<Graphic> targetGraphic;  // defaults to the Graphic on the same object
    Color normalColor = Colors::white;
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    bool transition = true;  // tint the target graphic

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool v);
    // Interactable and not blocked by a canvas group above.
    bool IsInteractable() const;
    bool isPressed() const { return m_pressed; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;

protected:
    void ApplyTint();
    bool m_interactable = true;
    bool m_pressed = false;
    bool m_hover = false;
    Color m_baseColor = Colors::white;  // the graphic's own colour, tinted multiplicatively
    bool m_haveBase = false;
    Color m_lastTint = Colors::white;
    mutable CanvasGroupChain m_groups;  // asked every frame by the tint
};

}  // namespace engine
