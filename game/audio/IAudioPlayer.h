#pragma once
#include <string>

#include "engine/core/Routine.h"

namespace game {

// A player of sound effects by clip name.
class IAudioPlayer {
public:
    virtual ~IAudioPlayer() = default;
    // Makes the clip playable; run as a routine of the audio manager.
    virtual engine::Routine Load(std::string audioFile) = 0;
    virtual bool Unload(const std::string& audioFile) = 0;
    virtual void Resume(const std::string& audioFile) = 0;
    virtual void Pause(const std::string& audioFile) = 0;
    virtual void PauseAll() = 0;
    virtual void RemuseAll() = 0;
    virtual void Play(const std::string& audioFile, float volume) = 0;
    virtual void PlayLoop(const std::string& audioFile) = 0;
    virtual void Stop(const std::string& audioFile) = 0;
    virtual void ReleasePool() = 0;
};

}  // namespace game
