#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"

struct Mix_Chunk;

namespace engine {

// Opens the mixer for the world. When no sound device opens it falls back to SDL's dummy
// driver (sound is mixed and dropped), so the game behaves the same with or without speakers;
// if even that fails, everything stays silent and nothing breaks.
//
// Finding the device can take a tenth of a second (every sound server is asked in turn), so it is
// looked for on a thread of its own while the first frames are built; the first call that needs
// the mixer (a sound played, a clip decoded) waits for it, so no sound is lost.
class AudioSystem : public Subsystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    // The current world's audio, opened on first use; null when no world exists.
    static AudioSystem* Get();
    // The current world's audio when it is already open; never opens it.
    static AudioSystem* Find();
    // True while some world holds the mixer open (clips decode into its format then); waits for
    // a device still being looked for.
    static bool MixerOpen();
    // Some world wants the mixer and its device is still being looked for.
    static bool MixerOpening();

    bool available() const { return Settle(); }
    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...), empty when closed.
    const std::string& driver() const {
        Settle();
        return m_driver;
    }
    int frequency() const { return Settle() ? m_frequency : 0; }
    int channels() const { return Settle() ? m_channels : 0; }
    // Takes the device once its thread has found it, without waiting.
    void BeginFrame() override;

    // Plays a chunk on a free mixer channel (`loops` = -1 repeats forever). Returns the channel
    // and sets `serial` to identify this playback, or -1 when nothing could play.
    int Play(Mix_Chunk* chunk, int loops, float volume, uint64_t& serial);
    // Whether `channel` still carries the playback `serial`.
    bool Owns(int channel, uint64_t serial) const;
    void SetVolume(int channel, uint64_t serial, float volume);
    void Stop(int channel, uint64_t serial);
    void Pause(int channel, uint64_t serial);
    void Resume(int channel, uint64_t serial);
    // Halts every channel playing `chunk` (before it is freed).
    static void HaltChunk(Mix_Chunk* chunk);

private:
    // Waits for the device when it is still being looked for; whether the mixer is open.
    bool Settle() const;

    mutable bool m_settled = false;
    mutable bool m_open = false;
    mutable std::string m_driver;
    mutable int m_frequency = 0;
    mutable int m_channels = 0;
    mutable std::vector<uint64_t> m_channelSerial;
    uint64_t m_nextSerial = 1;
};

}  // namespace engine
