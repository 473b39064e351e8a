/*
 * Plays the named clip through AudioManager when the button on the same object is clicked. Start
 * keeps a handle, so OnDestroy unhooks only from a button that still exists.
 */
#include "game/audio/ButtonAudio.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"

namespace game {

void ButtonAudio::Start() {
    if (auto* b = GetComponent<engine::Button>()) {
        b->onClick.Add(this, &ButtonAudio::OnClick);
        m_Button = b;
    }
}

void ButtonAudio::OnDestroy() {
    if (engine::Button* b = m_Button.Get()) b->onClick.Remove(this, &ButtonAudio::OnClick);
}

void ButtonAudio::OnClick() { AudioManager::PlayClip(m_ClipName, 1.0f, false); }

}  // namespace game
