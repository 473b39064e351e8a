#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
class Image;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

// The reward window of every prize flow: the item's picture, name and count. It pops open; at the
// end of that, the picture shows. In automatic mode the OK action (the grant) runs at that moment
// and the window hides itself 1.5 s later, so the prize is given even if the player never touches
// it; otherwise the OK button runs it, and the close button the close action.
class UIGetItemWnd : public engine::Component {
public:
    static constexpr float OPEN_SECONDS = 0.3f;
    static constexpr float AUTO_HIDE_SECONDS = 1.5f;

    static UIGetItemWnd* Open(engine::Transform* parent, int itemId, int count, std::function<void()> onClickOK,
                              std::function<void()> onClickClose, bool autoTriggerClick);

    engine::Text* txtTitle = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::Transform* imgIcon = nullptr;  // its parent is the icon holder
    engine::Text* txtNum = nullptr;
    engine::GameObject* okBtnGO = nullptr;
    engine::Transform* window = nullptr;
    std::function<void()> onClickOK;
    std::function<void()> onClickClose;

    bool autoTriggerClick() const { return m_auto; }
    // Hides the OK button in automatic mode, shows it otherwise.
    void SetAutoTriggerClick(bool v);
    void ClickOK();
    void ClickClose();
    // The end of the opening animation.
    void TriggerAnimationEnd();
    bool opened() const { return m_opened; }

private:
    void Hide();
    bool m_auto = false;
    bool m_opened = false;
    bool m_done = false;
};

}  // namespace game
