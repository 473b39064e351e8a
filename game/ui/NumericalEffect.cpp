/*
 * Moves a shown number towards an integer target and writes it to a text. SetValue and RollTo only
 * set the target and speed; Update does the moving, and LateUpdate restores a text changed
 * elsewhere.
 */
#include "game/ui/NumericalEffect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"

namespace game {

namespace {
constexpr const char* kRollClip = "Scoreup";
}

void NumericalEffect::Awake() {
    if (!m_Text) m_Text = gameObject()->GetComponent<engine::Text>();
    Write();
}

std::string NumericalEffect::Format(float shownValue) const {
    const std::string number = std::to_string(static_cast<long long>(std::trunc(shownValue)));
    if (m_Pattern.empty()) return number;
    std::string out = m_Pattern;
    // The search resumes after the inserted number, so "{0}/{0}" with 7 becomes "7/7".
    for (size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + number.size()))
        out.replace(at, 3, number);
    return out;
}

void NumericalEffect::Write() {
    m_TextValue = Format(m_Value);
    if (engine::Text* t = m_Text.Get()) t->SetText(m_TextValue);
}

void NumericalEffect::SetValue(int target) { m_Target = target; }

void NumericalEffect::RollTo(int target, float seconds) {
    const float distance = std::fabs(static_cast<float>(target) - m_Value);
    // Going from 0 to 300 in 1.5 seconds sets 200 units a second. That speed stays in force for
    // later SetValue calls.
    if (seconds > 0.0f && distance > 0.0f) m_RollSpeed = distance / seconds;
    SetValue(target);
}

void NumericalEffect::InitValue(int v) {
    m_Target = v;
    m_Value = static_cast<float>(v);
    StopAudio();
    Write();
}

void NumericalEffect::Update() {
    const float target = static_cast<float>(m_Target);
    if (m_Value == target) return;
    // At 300 units a second a 0.02 second frame moves 6: a roll from 0 to 10 shows 6, then lands
    // on 10 because the remaining 4 is less than a step.
    const float step = engine::Time::deltaTime() * m_RollSpeed;
    if (playAudio && !m_AudioOn) {
        AudioManager::PlayLoopClip(kRollClip);
        m_AudioOn = true;
    }
    // A hair of slack: the steps of a roll add up to its distance, give or take rounding.
    if (std::fabs(target - m_Value) <= step * 1.0001f) {
        m_Value = target;
        StopAudio();
    } else {
        m_Value += m_Value < target ? step : -step;
    }
    Write();
}

void NumericalEffect::LateUpdate() {
    engine::Text* t = m_Text.Get();
    if (t && t->text() != m_TextValue) t->SetText(m_TextValue);
}

void NumericalEffect::StopAudio() {
    if (!m_AudioOn) return;
    m_AudioOn = false;
    AudioManager::StopLoopClip(kRollClip);
}

void NumericalEffect::OnDisable() { StopAudio(); }

void NumericalEffect::OnApplicationPause(bool paused) {
    // Clears m_AudioOn too, so Update starts the loop again if the roll is unfinished after the
    // pause.
    if (paused) StopAudio();
}

}  // namespace game
