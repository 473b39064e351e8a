/*
 * Shares one process-wide mixer among worlds and hands out its channels. The first AudioSystem
 * starts a finder thread; settling joins it and tries the dummy driver if it failed, and the last
 * user to go closes the mixer. Each system also settles once for itself, copying the output format
 * and sizing its serial table. Play stamps a channel with a fresh serial, and later calls by
 * channel pass through Owns, so a caller whose channel was reused cannot disturb the new sound.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "engine/audio/MixerLibrary.h"
#include "engine/core/LoggerHelper.h"
#include "engine/core/StartupTrace.h"
#include "engine/core/World.h"

namespace engine {

namespace {
constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 256;

// Only called once the mixer is open, which needs its library.
const mixer::Api& Mixer() { return *mixer::Get(); }

int ToMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

bool TryOpenDevice() {
    if (!mixer::Get()) {
        // The finder reports SDL_GetError as the reason, so this failure has to leave its text
        // there too.
        SDL_SetError("no sound mixer library");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mixer().OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // Balances the init above; otherwise the dummy retry would find the subsystem already up
        // and not choose a driver again.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// The mixer is one per process; worlds come and go (every test makes one). Only the search for a
// real device runs on the thread: the fallback sets a process-wide hint, which is done here on the
// thread that waits.
struct Device {
    enum class State { Closed, Opening, Open, Failed };
    State state = State::Closed;
    int users = 0;
    std::thread finder;
    std::atomic<bool> found{false};  // the finder has returned
    bool foundOk = false;
    std::string why;

    void Begin() {
        state = State::Opening;
        found = false;
        finder = std::thread([this] {
            foundOk = TryOpenDevice();
            // SDL keeps its error text per thread, so it must be copied here, before this thread
            // ends.
            if (!foundOk) why = SDL_GetError();
            // Set last: once another thread sees it, foundOk and why are already written and the
            // join is brief.
            found = true;
        });
    }
    // Takes the finder's result; waits for it only when `wait`.
    void Settle(bool wait) {
        if (state != State::Opening || (!wait && !found)) return;
        finder.join();
        bool ok = foundOk;
        if (!ok) {
            LoggerHelper::Warning("no audio device (" + why + "); using the dummy driver", false);
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            ok = TryOpenDevice();
            if (!ok) LoggerHelper::Error(std::string("audio stays silent: ") + SDL_GetError(), false);
        }
        if (ok) {
            Mixer().AllocateChannels(kFirstChannels);
            StartupTrace::Mark("audio device open");
        }
        state = ok ? State::Open : State::Failed;
    }
};

Device g_device;
}  // namespace

AudioSystem::AudioSystem() {
    ++g_device.users;
    if (g_device.state == Device::State::Closed) g_device.Begin();
}

AudioSystem::~AudioSystem() {
    // Joins a finder that is still running; the device state must be final before the mixer is
    // closed below.
    Settle();
    if (m_open) Mixer().HaltChannel(-1);
    if (--g_device.users > 0) return;
    if (g_device.state == Device::State::Open) {
        Mixer().CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // A failed device is looked for again by the next world, as before.
    g_device.state = Device::State::Closed;
}

AudioSystem* AudioSystem::Get() {
    World* w = World::Current();
    return w ? w->GetOrAddSubsystem<AudioSystem>() : nullptr;
}

AudioSystem* AudioSystem::Find() {
    World* w = World::Current();
    return w ? w->GetSubsystem<AudioSystem>() : nullptr;
}

bool AudioSystem::MixerOpen() {
    g_device.Settle(true);
    return g_device.state == Device::State::Open;
}

bool AudioSystem::MixerOpening() {
    g_device.Settle(false);
    return g_device.state == Device::State::Opening;
}

void AudioSystem::BeginFrame() {
    g_device.Settle(false);
    if (g_device.state != Device::State::Opening) Settle();
}

bool AudioSystem::Settle() const {
    if (m_settled) return m_open;
    g_device.Settle(true);
    // The answer is kept for this system's life, failure included, so a silent world does not ask
    // again.
    m_settled = true;
    m_open = g_device.state == Device::State::Open;
    if (!m_open) return false;
    Uint16 format = 0;
    Mixer().QuerySpec(&m_frequency, &format, &m_channels);
    if (const char* d = SDL_GetCurrentAudioDriver()) m_driver = d;
    // AllocateChannels(-1) only reports the count. Serial 0 marks a channel that carries no
    // playback of this system.
    m_channelSerial.assign(static_cast<size_t>(Mixer().AllocateChannels(-1)), 0);
    return true;
}

int AudioSystem::Play(Mix_Chunk* chunk, int loops, float volume, uint64_t& serial) {
    serial = 0;
    if (!chunk || !Settle()) return -1;
    int ch = Mixer().PlayChannelTimed(-1, chunk, loops, -1);
    if (ch < 0) {
        // Every channel busy: grow the pool rather than drop the sound.
        const int have = Mixer().AllocateChannels(-1);
        // With 256 channels busy the sound is dropped; below that the pool doubles, 32 to 64 to
        // 128 to 256.
        if (have >= kMaxChannels) return -1;
        Mixer().AllocateChannels(std::min(kMaxChannels, have * 2));
        ch = Mixer().PlayChannelTimed(-1, chunk, loops, -1);
        if (ch < 0) return -1;
    }
    if (static_cast<size_t>(ch) >= m_channelSerial.size()) m_channelSerial.resize(static_cast<size_t>(ch) + 1, 0);
    Mixer().Volume(ch, ToMixVolume(volume));
    serial = m_nextSerial++;
    // Replaces the serial of whatever finished here before, which ends that caller's hold on the
    // channel.
    m_channelSerial[static_cast<size_t>(ch)] = serial;
    return ch;
}

bool AudioSystem::Owns(int channel, uint64_t serial) const {
    return m_open && channel >= 0 && static_cast<size_t>(channel) < m_channelSerial.size() && serial != 0 &&
           m_channelSerial[static_cast<size_t>(channel)] == serial;
}

void AudioSystem::SetVolume(int channel, uint64_t serial, float volume) {
    if (Owns(channel, serial)) Mixer().Volume(channel, ToMixVolume(volume));
}

void AudioSystem::Stop(int channel, uint64_t serial) {
    if (!Owns(channel, serial)) return;
    Mixer().HaltChannel(channel);
    m_channelSerial[static_cast<size_t>(channel)] = 0;
}

void AudioSystem::Pause(int channel, uint64_t serial) {
    if (Owns(channel, serial)) Mixer().Pause(channel);
}

void AudioSystem::Resume(int channel, uint64_t serial) {
    if (Owns(channel, serial)) Mixer().Resume(channel);
}

void AudioSystem::HaltChunk(Mix_Chunk* chunk) {
    if (!chunk || g_device.state != Device::State::Open) return;
    // Walks the mixer's own channels, not the serial table, so playbacks started by another world
    // are caught too.
    const int n = Mixer().AllocateChannels(-1);
    for (int ch = 0; ch < n; ++ch)
        if (Mixer().GetChunk(ch) == chunk) Mixer().HaltChannel(ch);
}

}  // namespace engine
