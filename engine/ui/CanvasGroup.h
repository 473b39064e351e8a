#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class GameObject;

// Multiplies the alpha of everything under it and can make the subtree ignore input.
class CanvasGroup : public Component {
public:
    CanvasGroup() { ++s_made; }

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What a node sees through every group above it (and its own).
    static float EffectiveAlpha(const GameObject* go);
    static bool EffectiveInteractable(const GameObject* go);
    static bool EffectiveBlocksRaycasts(const GameObject* go);

    // Groups made in this process so far.
    static uint64_t madeCount() { return s_made; }

private:
    static inline uint64_t s_made = 0;
};

// The groups on one node and above it, for a node that asks every frame. They are looked up
// again only after a group was made anywhere, an object changed parent, or one of them is gone
// or going; their settings (enabled, interactable, ignoreParentGroups) are read live, so the
// answer is always EffectiveInteractable's.
class CanvasGroupChain {
public:
    bool Interactable(const GameObject* go);

private:
    bool Fresh(const GameObject* go) const;
    void Collect(const GameObject* go);

    std::vector<Handle<CanvasGroup>> m_groups;  // the first live group of each node, nearest first
    const GameObject* m_of = nullptr;
    uint64_t m_groupsMade = 0;
    uint64_t m_parentChanges = 0;
    bool m_valid = false;
};

}  // namespace engine
