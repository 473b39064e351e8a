#pragma once
#include "engine/core/Component.h"

namespace engine {

// Multiplies the alpha of everything under it and can make the subtree ignore input.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What a node sees through every group above it (and its own).
    static float EffectiveAlpha(const class GameObject* go);
    static bool EffectiveInteractable(const class GameObject* go);
    static bool EffectiveBlocksRaycasts(const class GameObject* go);
};

}  // namespace engine
