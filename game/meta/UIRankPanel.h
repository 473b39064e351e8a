#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "game/config/RankInfo.h"

namespace engine {
class Button;
class ScrollRect;
class Transform;
}  // namespace engine

namespace game {

class UIRankItem;

// The ranking panel: the simulated board by stars or by score, and the player's own row floating
// at the top or the bottom while it is scrolled out of view.
class UIRankPanel : public engine::Component {
public:
    static constexpr float ROW_HEIGHT = 76;
    static constexpr float ROW_SPACING = 8;
    static constexpr int VISIBLE_ROWS = 6;

    engine::ScrollRect* scroll = nullptr;
    engine::Transform* container = nullptr;
    UIRankItem* playerRankItem = nullptr;     // floating at the bottom
    UIRankItem* playerTopRankItem = nullptr;  // floating at the top
    engine::Button* tabs[2] = {nullptr, nullptr};
    bool showStar = true;
    std::vector<UIRankItem*> cacheRankItems;

    void SetRankItem(UIRankItem* row, const RankInfo& info, int index);
    void OnSwitch(int type);
    void OnScrollChanged();
    void ClickBack();
    // The index of the row at the top of the view.
    int FirstVisibleRow() const;
};

UIRankPanel* OpenRankPanel(engine::Transform* parent);

}  // namespace game
