#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class CanvasGroup;
}

namespace game {

// Pins the flags of its object's canvas group: written at creation and whenever the object is
// enabled or disabled, so nothing else leaves them changed.
class CanvasBuggerFix : public engine::Component {
public:
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroup = false;

    void Awake() override;
    void OnEnable() override { Apply(); }
    void OnDisable() override { Apply(); }
    void Apply();

private:
    engine::Handle<engine::CanvasGroup> m_Group;
};

}  // namespace game
