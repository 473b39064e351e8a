#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

class UIActivityNode;
class UIActivityPrize;

// The star activity's panel: the bar of total mission stars with its prize nodes, the time left,
// and the prize window where a reached prize is taken.
class UIActivity : public engine::Component {
public:
    engine::Transform* imgBarBg = nullptr;
    engine::Image* imgBar = nullptr;
    engine::Transform* imgCur = nullptr;
    engine::Text* txtLeftTime = nullptr;
    engine::Text* txtCurStar = nullptr;
    engine::GameObject* prizeWnd = nullptr;
    engine::GameObject* takePrizeWndBtn = nullptr;
    engine::GameObject* prizeWndTxt = nullptr;
    float width = 0;
    std::vector<UIActivityPrize*> activityPrize;
    std::vector<UIActivityNode*> nodes;
    int curSelectId = -1;

    void OnShow();
    void OpenPrizeWnd(int id);
    void ClosePrizeWnd();
    void TakePrize();
    void Countdown();
    void ClickBack();

    void Update() override;

private:
    float m_tick = 0;
};

UIActivity* OpenActivityPanel(engine::Transform* parent);

}  // namespace game
