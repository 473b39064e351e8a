#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "game/config/AchieveInfo.h"

namespace engine {
class Button;
class GameObject;
class Graphic;
class Text;
class Transform;
}  // namespace engine

namespace game {

class AchieveSubject;

// One achievement in the panel: icon, name, description, progress or the done mark, and the prize
// button once the goal is reached.
class AchieveItem : public engine::Component {
public:
    std::vector<engine::Graphic*> backgrounds;
    engine::Graphic* iconBG = nullptr;
    engine::Graphic* achieveIcon = nullptr;
    engine::Text* achieveName = nullptr;
    engine::Text* description = nullptr;
    engine::Text* progress = nullptr;
    engine::Button* takeRewardBtn = nullptr;  // its parent is the holder with the "Light" glow
    engine::GameObject* light = nullptr;
    engine::GameObject* finishFlag = nullptr;
    AchieveInfo achieveInfo;
    bool hasInfo = false;
    AchieveSubject* parentPanel = nullptr;

    // Grey for an achievement still under way, white once reached.
    void SetGrey(bool grey);
    bool grey() const { return m_grey; }
    // The prize button: the done mark shows and the reward window opens; confirming it pays the
    // chips and the item and marks the prize taken.
    void TakeReward();

private:
    bool m_grey = false;
};

}  // namespace game
