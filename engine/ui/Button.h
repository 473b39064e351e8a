#pragma once
#include "engine/core/Delegate.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Raises onClick on a click (press and release on it without a drag) while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Delegate0Args onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Clicks it as the player would (tests, tutorials).
    void Press();
};

}  // namespace engine
