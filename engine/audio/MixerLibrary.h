#pragma once
#include <SDL2/SDL_mixer.h>

namespace engine::mixer {

// The mixer's functions, taken from its library when sound is first wanted rather than linked: the
// library brings some thirty libraries of its own (synthesisers, codecs, sound servers), which every
// start, and every headless tool, would otherwise load before main.
struct Api {
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_QuerySpec) QuerySpec;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_Volume) Volume;
    decltype(&Mix_Pause) Pause;
    decltype(&Mix_Resume) Resume;
    decltype(&Mix_GetChunk) GetChunk;
};

// Loaded once, from any thread; null when the library or one of its functions is missing (the game
// is silent then, as with no sound device).
const Api* Get();

}  // namespace engine::mixer
