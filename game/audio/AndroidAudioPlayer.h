#pragma once
#include <map>
#include <string>

#include "game/audio/IAudioPlayer.h"
#include "game/audio/ISoundPoolBridge.h"

namespace game {

// Effects through the phone's native sound pool. Only the bookkeeping lives here; the pool
// answers through `bridge`, which the desktop build does not have (null: calls go nowhere).
class AndroidAudioPlayer : public IAudioPlayer {
public:
    explicit AndroidAudioPlayer(ISoundPoolBridge* bridge = nullptr) : m_Bridge(bridge) {}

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

    // The pool's file for a clip name.
    static std::string ClipPath(const std::string& audioFile) { return "Audio/" + audioFile + ".wav"; }
    const std::map<std::string, int>& streamIds() const { return m_StreamIds; }
    const std::map<int, int>& streamOperationIds() const { return m_StreamOperationIds; }

private:
    ISoundPoolBridge* m_Bridge;
    std::map<std::string, int> m_StreamIds;        // clip name -> sound id
    std::map<int, int> m_StreamOperationIds;       // sound id -> stream of its current playback
};

}  // namespace game
