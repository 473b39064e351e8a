#pragma once
#include <map>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "game/audio/IAudioPlayer.h"

namespace game {

class AudioManager;

// Effects on the engine's audio: clips read from StreamingAssets/Audio/<name>.wav into a pool,
// one-shots and the single loop on a child source of the manager named "Loop source".
class CommonAudioPlayer : public IAudioPlayer {
public:
    explicit CommonAudioPlayer(AudioManager* manager);

    engine::Routine Load(std::string audioFile) override;
    bool Unload(const std::string& audioFile) override;
    void Resume(const std::string& audioFile) override;
    void Pause(const std::string& audioFile) override;
    void PauseAll() override;
    void RemuseAll() override;
    void Play(const std::string& audioFile, float volume) override;
    void PlayLoop(const std::string& audioFile) override;
    void Stop(const std::string& audioFile) override;
    void ReleasePool() override;

    bool IsLoaded(const std::string& audioFile) const { return m_AudioPool.count(audioFile) != 0; }
    engine::AudioSource* loopSource() const { return m_AudioSource.Get(); }
    static std::string ClipPath(const std::string& audioFile);

private:
    AudioManager* m_AudioManager;
    std::map<std::string, engine::AudioClipPtr> m_AudioPool;
    engine::Handle<engine::AudioSource> m_AudioSource;
};

}  // namespace game
