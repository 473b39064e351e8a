#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace game {

// The HUD's message line: a text shown with a short fade and hidden again 5 s later.
class TextArea : public engine::Component {
public:
    engine::Handle<engine::Text> m_Text;
    engine::Handle<engine::CanvasGroup> m_Group;
    float m_ShowTime = 5.0f;

    void Show(const std::string& message);
    void Hide();
    const std::string& message() const { return m_Message; }
    bool shown() const;

private:
    std::string m_Message;
    engine::TweenPtr m_HideCall;
};

}  // namespace game
