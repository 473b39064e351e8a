#include "game/audio/ButtonAudio.h"

#include "game/audio/AudioManager.h"

namespace game {

void ButtonAudio::OnClick() { AudioManager::PlayClip(m_ClipName, 1.0f, false); }

}  // namespace game
