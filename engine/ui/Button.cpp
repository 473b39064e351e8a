/*
 * Raises onClick only when interactable and active, with Press taking the same route.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

void Button::Press() {
    PointerEventData e;
    OnPointerClick(e);
}

}  // namespace engine
