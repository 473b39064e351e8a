#pragma once

namespace game {

// The phone's native sound pool, reached through the platform bridge. The desktop build has
// none; AndroidAudioPlayer keeps its bookkeeping without one.
class ISoundPoolBridge {
public:
    virtual ~ISoundPoolBridge() = default;
    virtual void Stop(int streamId) = 0;
    virtual void Resume(int streamId) = 0;
    virtual void Unload(int soundId) = 0;
    virtual void PauseAll() = 0;
    virtual void ResumeAll() = 0;
    virtual void ReleasePool() = 0;
};

}  // namespace game
