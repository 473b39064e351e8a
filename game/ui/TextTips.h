#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"

namespace engine {
class Text;
class RectTransform;
}  // namespace engine

namespace game {

// A floating tip: rises and fades from where something happened (or stays put when stationary),
// then deactivates itself so the HUD can reuse it.
class TextTips : public engine::Component {
public:
    engine::Handle<engine::Text> m_Text;
    float m_Duration = 1.2f;
    float m_Rise = 60.0f;

    void SetText(const std::string& text);
    void SetColor(const engine::Color& color);
    void SetStationary(bool stationary) { m_Stationary = stationary; }
    bool stationary() const { return m_Stationary; }
    // Starts the tip's animation from its current position.
    void Play();
    engine::RectTransform* rect() const;
    std::string text() const;

private:
    bool m_Stationary = false;
};

}  // namespace game
