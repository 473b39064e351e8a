#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// Plays clips on the world's mixer. Playback runs on real time (a paused game keeps its music).
// `isPlaying` and `time` follow the clip on the frame clock, so they read the same with a
// speaker, with the dummy driver and with no device at all.
class AudioSource : public Component {
public:
    void SetClip(AudioClipPtr clip);
    const AudioClipPtr& clip() const { return m_clip; }
    void SetVolume(float v);
    float volume() const { return m_volume; }
    void SetLoop(bool loop);
    bool loop() const { return m_loop; }
    void SetMute(bool mute);
    bool mute() const { return m_mute; }
    // Kept for callers that set it; playback is always at pitch 1.
    float pitch = 1.0f;

    // Starts the clip from the beginning (restarts it when already playing).
    void Play();
    // Plays `clip` once over whatever is playing, at volume × `volumeScale`.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    // Stop, Pause and UnPause act on the clip; one-shots play out (a ball click must not be cut
    // off because the clock loop stopped). Disabling or destroying the source silences both.
    void Stop();
    void Pause();
    void UnPause();

    // The clip is playing (not paused, not finished, not stopped); one-shots do not count.
    bool isPlaying() const;
    bool isPaused() const { return m_state == PlayState::Paused; }
    // One-shots still sounding.
    int playingOneShots() const;
    // Seconds into the clip.
    float time() const;

    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class PlayState { Stopped, Playing, Paused };
    struct Voice {
        int channel = -1;
        uint64_t serial = 0;
        float scale = 1.0f;
        double endsAt = 0.0;  // real time; negative for a loop
    };
    float Effective(float scale) const { return m_mute ? 0.0f : m_volume * scale; }
    double Elapsed() const;
    void PruneOneShots();
    void StopEverything();
    void ApplyVolume();

    AudioClipPtr m_clip;
    float m_volume = 1.0f;
    bool m_loop = false;
    bool m_mute = false;
    PlayState m_state = PlayState::Stopped;
    bool m_playingLoop = false;
    Voice m_main;
    double m_startedAt = 0.0;  // real time at which the clip would have started without pauses
    double m_pausedAt = 0.0;
    std::vector<Voice> m_oneShots;
    AudioClipPtr m_playingClip;  // kept alive while it sounds
    std::vector<AudioClipPtr> m_oneShotClips;
};

}  // namespace engine
