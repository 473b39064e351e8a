#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
struct SDL_RWops;

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<AudioClip>;

// Decoded sound, shared by every source that plays it. A missing or unreadable file gives a log
// line and no clip (null), never a crash.
class AudioClip {
public:
    // A WAV file by path. Opens the current world's audio when it is not open yet.
    static AudioClipPtr Load(const std::string& file);
    // WAV bytes already in memory (a fetched file), named `name`.
    static AudioClipPtr Decode(const std::string& name, const std::vector<uint8_t>& wav);
    // A clip shipped as a resource ("Audio/MenuMusic"): Resources/<path>.wav, else
    // StreamingAssets/<path>.wav (the build's generated one first).
    static AudioClipPtr LoadResource(const std::string& resourcePath);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The file name without folder and extension.
    const std::string& name() const { return m_name; }
    float length() const { return m_length; }
    // Null when the clip was read without a mixer to play it (it is silent then). A clip read
    // while the sound device was still being looked for is decoded here, on first use.
    Mix_Chunk* chunk() const;

private:
    AudioClip(std::string name, Mix_Chunk* chunk, float length);
    static AudioClipPtr FromStream(const std::string& name, SDL_RWops* rw, const std::string& what);
    std::string m_name;
    mutable Mix_Chunk* m_chunk;
    float m_length;
    mutable std::vector<uint8_t> m_wav;  // the file, kept until the mixer can decode it
};

}  // namespace engine
