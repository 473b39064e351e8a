/*
 * Turns WAV files or in-memory WAV bytes into clips with a name, a length in seconds and, where
 * possible, a mixer chunk. The loaders all end in FromStream, which picks one of three paths by
 * the mixer's state: still opening, open, or absent. A clip made while the mixer is opening keeps
 * its file bytes, and chunk() decodes them on the first call after it has opened. Failures are
 * logged and give a null clip.
 */
#include "engine/audio/AudioClip.h"

#include <SDL2/SDL.h>

#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/LoggerHelper.h"
#include "engine/io/Paths.h"

namespace engine {

namespace {

// Only called once the mixer is open, which needs its library.
const mixer::Api& Mixer() { return *mixer::Get(); }

float SecondsOf(Uint32 bytes, int frequency, Uint16 format, int channels) {
    // Bytes per sample times channels: 16-bit stereo gives 4, so 176400 bytes at 44100 Hz are
    // 44100 frames, or 1 s.
    const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    if (frequency <= 0 || frameBytes <= 0) return 0.0f;
    return static_cast<float>(bytes / static_cast<Uint32>(frameBytes)) / static_cast<float>(frequency);
}

}  // namespace

AudioClip::AudioClip(std::string name, Mix_Chunk* chunk, float length)
    : m_name(std::move(name)), m_chunk(chunk), m_length(length) {}

AudioClip::~AudioClip() {
    // A clip without a chunk must leave here, since Mixer() dereferences a library that may not
    // have been loaded.
    if (!m_chunk) return;
    AudioSystem::HaltChunk(m_chunk);
    Mixer().FreeChunk(m_chunk);
}

AudioClipPtr AudioClip::Load(const std::string& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        LoggerHelper::Error("audio clip not found: " + file, false);
        return nullptr;
    }
    return FromStream(std::filesystem::path(file).stem().string(), SDL_RWFromFile(file.c_str(), "rb"), file);
}

AudioClipPtr AudioClip::Decode(const std::string& name, const std::vector<uint8_t>& wav) {
    if (wav.empty()) {
        LoggerHelper::Error("audio clip " + name + " is empty", false);
        return nullptr;
    }
    return FromStream(name, SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), name);
}

// Takes over rw and closes it on every path before returning, so Decode can pass a stream that
// only points into the caller's bytes.
AudioClipPtr AudioClip::FromStream(const std::string& name, SDL_RWops* rw, const std::string& what) {
    if (!rw) {
        LoggerHelper::Error("audio clip " + what + " unreadable: " + SDL_GetError(), false);
        return nullptr;
    }
    AudioSystem::Get();  // decoding needs the mixer's format
    if (AudioSystem::MixerOpening()) {
        // The device is still being looked for: keep the file, learn its length now, and decode it
        // when it is first played.
        std::vector<uint8_t> wav;
        // An unknown size is negative; like a short read, it leaves wav empty and ends in the
        // unreadable branch below.
        const Sint64 size = SDL_RWsize(rw);
        if (size > 0) {
            wav.resize(static_cast<size_t>(size));
            if (SDL_RWread(rw, wav.data(), 1, wav.size()) != wav.size()) wav.clear();
        }
        SDL_RWclose(rw);
        SDL_AudioSpec spec;
        Uint8* buf = nullptr;
        Uint32 len = 0;
        SDL_RWops* mem = wav.empty() ? nullptr : SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
        const bool read = mem && SDL_LoadWAV_RW(mem, 0, &spec, &buf, &len) != nullptr;
        if (mem) SDL_RWclose(mem);
        if (!read) {
            LoggerHelper::Error("audio clip " + what + " unreadable: " + SDL_GetError(), false);
            return nullptr;
        }
        SDL_FreeWAV(buf);
        AudioClipPtr clip(new AudioClip(name, nullptr, SecondsOf(len, spec.freq, spec.format, spec.channels)));
        clip->m_wav = std::move(wav);
        return clip;
    }
    if (AudioSystem::MixerOpen()) {
        // We close the stream ourselves: the mixer leaks it when a file is too short to be a WAV.
        Mix_Chunk* chunk = Mixer().LoadWAV_RW(rw, 0);
        SDL_RWclose(rw);
        if (!chunk) {
            LoggerHelper::Error("audio clip " + what + " unreadable: " + SDL_GetError(), false);
            return nullptr;
        }
        int freq = 0, channels = 0;
        Uint16 format = 0;
        // The mixer converts samples to its output format while loading, so alen must be measured
        // with that format, not the file's.
        Mixer().QuerySpec(&freq, &format, &channels);
        return AudioClipPtr(new AudioClip(name, chunk, SecondsOf(chunk->alen, freq, format, channels)));
    }
    // No mixer at all: read the file anyway so callers still see a clip of the right length.
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    const bool read = SDL_LoadWAV_RW(rw, 0, &spec, &buf, &len) != nullptr;
    SDL_RWclose(rw);
    if (!read) {
        LoggerHelper::Error("audio clip " + what + " unreadable: " + SDL_GetError(), false);
        return nullptr;
    }
    SDL_FreeWAV(buf);
    // No bytes are kept here, so chunk() stays null for this clip even if a mixer opens later.
    return AudioClipPtr(new AudioClip(name, nullptr, SecondsOf(len, spec.freq, spec.format, spec.channels)));
}

Mix_Chunk* AudioClip::chunk() const {
    // While the mixer is not open this returns null but keeps the bytes, so a later call can still
    // decode them.
    if (m_chunk || m_wav.empty() || !AudioSystem::MixerOpen()) return m_chunk;
    std::vector<uint8_t> wav;
    // Emptying m_wav before decoding means a bad file is tried and logged once, and the encoded
    // bytes are freed on return.
    wav.swap(m_wav);
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    m_chunk = rw ? Mixer().LoadWAV_RW(rw, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!m_chunk) LoggerHelper::Error("audio clip " + m_name + " unreadable: " + SDL_GetError(), false);
    return m_chunk;
}

AudioClipPtr AudioClip::LoadResource(const std::string& resourcePath) {
    std::error_code ec;
    // The resources folder wins when both have the file; if that one fails to decode, the second
    // is not tried.
    for (const std::string& file : {Paths::ResourcesPath() + "/" + resourcePath + ".wav",
                                    Paths::StreamingAssetFile(resourcePath + ".wav")})
        if (std::filesystem::is_regular_file(file, ec)) return Load(file);
    LoggerHelper::Error("audio resource not found: " + resourcePath, false);
    return nullptr;
}

}  // namespace engine
