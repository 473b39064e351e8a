#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "game/audio/IAudioPlayer.h"

namespace game {

class AudioManager;

// Effects on the engine's audio: clips fetched from the streaming assets ("Audio/<name>.wav")
// into a pool, one-shots and the single loop on a child source of the manager named
// "Loop source". A fetch takes a frame or so; a name is playable once it is in the pool.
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

    bool IsLoaded(const std::string& audioFile) const { return m_AudioPool->count(audioFile) != 0; }
    engine::AudioSource* loopSource() const { return m_AudioSource.Get(); }
    // Where Load fetches a clip from (the streaming-assets URL with its platform prefix).
    static std::string ClipUrl(const std::string& audioFile);

private:
    using Pool = std::map<std::string, engine::AudioClipPtr>;
    AudioManager* m_AudioManager;
    // Shared with loads in flight, which drop their clip when the player is gone.
    std::shared_ptr<Pool> m_AudioPool = std::make_shared<Pool>();
    engine::Handle<engine::AudioSource> m_AudioSource;
};

}  // namespace game
