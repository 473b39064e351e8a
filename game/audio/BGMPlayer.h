#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace game {

class AudioManager;

// The background music: two looping sources under the manager ("BGM_1", "BGM_2") so one track
// can fade out while the next fades in. Fades run on real time (music fades while paused).
class BGMPlayer {
public:
    enum class BGMFocus { First = 0, Second = 1 };
    static constexpr float m_TransitTime = 0.5f;

    explicit BGMPlayer(AudioManager& manager);
    ~BGMPlayer();
    BGMPlayer(const BGMPlayer&) = delete;
    BGMPlayer& operator=(const BGMPlayer&) = delete;

    void PlayBGM(const std::string& bgmName, bool stopImmediate);
    void CloseBGM(bool closeImmediate);
    void OpenBGM();
    void DestroySelf();

    BGMFocus focus() const { return m_focus; }
    engine::AudioSource* source(BGMFocus which) const { return m_BGMs[static_cast<int>(which)].Get(); }
    engine::AudioSource* focused() const { return source(m_focus); }

private:
    static BGMFocus Other(BGMFocus f) { return f == BGMFocus::First ? BGMFocus::Second : BGMFocus::First; }
    void Fade(engine::AudioSource* s, float to, float delay = 0.0f);
    void CancelFades(engine::AudioSource* s);
    void CancelPendingPlay(BGMFocus which);

    engine::Handle<engine::AudioSource> m_BGMs[2];
    engine::TweenPtr m_pendingPlay[2];  // a start delayed behind the previous track's fade
    BGMFocus m_focus = BGMFocus::Second;
};

}  // namespace game
