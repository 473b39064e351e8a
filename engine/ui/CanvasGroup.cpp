/*
 * Combines the settings of the canvas groups found from an object up to the root, stopping after
 * the nearest enabled group that ignores its parents. The Effective queries walk the hierarchy on
 * each call; CanvasGroupChain keeps the list of groups and walks again only when Fresh rejects it.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Walks the groups from `go` up until one that ignores its parents.
template <class Fn>
void ForGroups(const GameObject* go, Fn&& fn) {
    // A null object gives an empty walk, so the queries return their neutral value, 1 or true.
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        const CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        fn(*g);
        if (g->ignoreParentGroups) break;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
    float a = 1.0f;
    ForGroups(go, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::EffectiveInteractable(const GameObject* go) {
    bool v = true;
    ForGroups(go, [&](const CanvasGroup& g) { v = v && g.interactable; });
    return v;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject* go) {
    bool v = true;
    ForGroups(go, [&](const CanvasGroup& g) { v = v && g.blocksRaycasts; });
    return v;
}

bool CanvasGroupChain::Fresh(const GameObject* go) const {
    if (!m_valid || go != m_of || m_groupsMade != CanvasGroup::madeCount() ||
        m_parentChanges != Transform::parentChanges())
        return false;
    // A group destroyed (or about to be) may uncover another one on the same node.
    for (const Handle<CanvasGroup>& h : m_groups) {
        const CanvasGroup* g = h.Get();
        if (!g || g->IsDestroyPending()) return false;
    }
    return true;
}

void CanvasGroupChain::Collect(const GameObject* go) {
    m_groups.clear();
    // Disabled groups and those beyond an ignoreParentGroups one are kept as well, since either
    // flag can change later without moving the counters Fresh compares.
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>()) m_groups.emplace_back(g);
    m_of = go;
    m_groupsMade = CanvasGroup::madeCount();
    m_parentChanges = Transform::parentChanges();
    m_valid = true;
}

bool CanvasGroupChain::Interactable(const GameObject* go) {
    if (!Fresh(go)) Collect(go);
    bool v = true;
    for (const Handle<CanvasGroup>& h : m_groups) {
        // Fresh has just checked the handles or Collect has refilled them, so Get is used without
        // a null test.
        const CanvasGroup* g = h.Get();
        if (!g->enabled()) continue;
        v = v && g->interactable;
        if (g->ignoreParentGroups) break;
    }
    return v;
}

}  // namespace engine
