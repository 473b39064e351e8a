/*
 * Copies three flags onto the canvas group of its own object, which Awake looks up once and later
 * Apply calls reuse.
 */
#include "game/diag/CanvasBuggerFix.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void CanvasBuggerFix::Awake() {
    m_Group = GetComponent<engine::CanvasGroup>();
    Apply();
}

void CanvasBuggerFix::Apply() {
    engine::CanvasGroup* g = m_Group.Get();
    if (!g) return;
    g->interactable = m_Interactable;
    g->blocksRaycasts = m_BlocksRaycasts;
    g->ignoreParentGroups = m_IgnoreParentGroup;
}

}  // namespace game
