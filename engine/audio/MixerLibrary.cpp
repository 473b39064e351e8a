/*
 * Binds the mixer library at run time and gives out a table of its functions. The first Get runs
 * Load, which opens the library, looks up the symbols and returns the table only when it is
 * complete.
 */
#include "engine/audio/MixerLibrary.h"

#include <dlfcn.h>

#include "engine/core/LoggerHelper.h"

namespace engine::mixer {

namespace {

template <class F>
bool Take(void* lib, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(lib, name));
    return out != nullptr;
}

const Api* Load() {
    void* lib = nullptr;
    // The first name that opens wins. RTLD_NOW resolves the library's symbols here, so a broken
    // install fails now rather than in a later call.
    for (const char* name : {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer-2.0.so", "libSDL2_mixer.so"})
        if ((lib = dlopen(name, RTLD_NOW | RTLD_LOCAL)) != nullptr) break;
    if (!lib) {
        LoggerHelper::Error(std::string("the sound mixer library could not be loaded: ") + dlerror(), false);
        return nullptr;
    }
    static Api api;
    const bool ok = Take(lib, "Mix_OpenAudio", api.OpenAudio) && Take(lib, "Mix_CloseAudio", api.CloseAudio) &&
                    Take(lib, "Mix_AllocateChannels", api.AllocateChannels) && Take(lib, "Mix_QuerySpec", api.QuerySpec) &&
                    Take(lib, "Mix_LoadWAV_RW", api.LoadWAV_RW) && Take(lib, "Mix_FreeChunk", api.FreeChunk) &&
                    Take(lib, "Mix_PlayChannelTimed", api.PlayChannelTimed) && Take(lib, "Mix_HaltChannel", api.HaltChannel) &&
                    Take(lib, "Mix_Volume", api.Volume) && Take(lib, "Mix_Pause", api.Pause) && Take(lib, "Mix_Resume", api.Resume) &&
                    Take(lib, "Mix_GetChunk", api.GetChunk);
    if (!ok) {
        LoggerHelper::Error("the sound mixer library lacks a function the game uses; sound stays off", false);
        return nullptr;
    }
    return &api;
}

}  // namespace

const Api* Get() {
    // A static local is initialised once even when several threads call; a null result is kept
    // too, so a failed load is not retried.
    static const Api* api = Load();
    return api;
}

}  // namespace engine::mixer
