#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
}

namespace game {

// A number on a text that rolls to each new value instead of jumping: setting the target starts
// the roll, every frame the shown value moves towards it at m_RollSpeed units a second, and the
// text shows the shown value truncated to an integer (through m_Pattern's {0} when there is one).
// Whatever else writes to the text is put back after the frame.
class NumericalEffect : public engine::Component {
public:
    engine::Handle<engine::Text> m_Text;  // the text on the same object when not set
    std::string m_Pattern;                // e.g. "{0}%"; empty: the plain number
    float m_RollSpeed = 300.0f;           // units a second
    bool playAudio = false;               // the looping "Scoreup" while it rolls

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    int value() const { return m_Target; }
    // The target: the shown value rolls to it.
    void SetValue(int target);
    // Rolls to `target` in about `seconds`, whatever the distance (a result window's figures take
    // the same time whether they count to 3 or to 30000).
    void RollTo(int target, float seconds);
    // Target and shown value at once, no roll.
    void InitValue(int v);

    float shown() const { return m_Value; }
    bool rolling() const { return m_Value != static_cast<float>(m_Target); }
    const std::string& text() const { return m_TextValue; }
    // The text the widget writes for a shown value.
    std::string Format(float shownValue) const;

private:
    void Write();
    void StopAudio();

    float m_Value = 0.0f;
    int m_Target = -1;
    std::string m_TextValue;
    bool m_AudioOn = false;
};

}  // namespace game
