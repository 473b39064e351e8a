#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace game {

class AchieveItem;

// The achievement panel: one cell per achievement in level order and the count reached.
class AchieveSubject : public engine::Component {
public:
    engine::Transform* m_Root = nullptr;  // the list's content
    engine::Text* m_Progress = nullptr;
    engine::Transform* root = nullptr;  // the panel's backdrop, where the reward window opens
    std::vector<AchieveItem*> cells;
    int reached = 0;

    void ClickBack();
};

// Builds the achievement panel under `parent` (the home screen's canvas).
AchieveSubject* OpenAchievePanel(engine::Transform* parent);

}  // namespace game
