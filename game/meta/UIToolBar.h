#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Transform;
}

namespace game {

class UIToolBarItem;

// The battle HUD's item bar: one button per shot item, with the count held. Every turn start
// turns on the buttons of the items still held.
class UIToolBar : public engine::Component {
public:
    // The bar as the battle HUD shows it, in the corner under the spin panel: the long guide line,
    // strength and spin (the shot items of the item table that the player can hold).
    static UIToolBar* Build(engine::Transform* hudRoot);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void EnableAllItem();
    const std::vector<engine::Handle<UIToolBarItem>>& toolItems() const { return m_Items; }

private:
    void Collect();
    std::vector<engine::Handle<UIToolBarItem>> m_Items;
};

}  // namespace game
