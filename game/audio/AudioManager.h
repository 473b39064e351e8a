#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/WorldLocal.h"
#include "game/audio/AudioPlayCache.h"
#include "game/audio/BGMPlayer.h"
#include "game/audio/IAudioPlayer.h"
#include "game/core/StoredKeys.h"

namespace game {

// The game's one audio service, kept across scenes. Callers report what happened (a contact
// at some speed, a shot, a pot, ...) through the static entry points, which name the clip and
// play it unless that name was asked for less than m_AudioPlayInterval seconds ago. Every
// entry point does nothing while no manager exists. It also owns the background music and the
// two stored switches for music and sound.
class AudioManager : public engine::Component {
public:
    static constexpr const IntKey& _MusicToggleKey = StoredKeys::MusicToggle;
    static constexpr const IntKey& _SoundToggleKey = StoredKeys::SoundToggle;
    static constexpr int _iTrue = 1;
    static constexpr int _iFalse = 0;

    float m_AudioPlayInterval = 0.5f;

    // A manager on a new object named "AudioManager", or the one that exists already.
    static AudioManager* CreateInstance();
    static AudioManager* Instance() { return m_Instance.Get(); }

    // Effects.
    static void BallhitBall(const engine::Vector3& velocity);
    static void BallhitRail(const engine::Vector3& velocity);
    static void FireBall(float powerScalar);
    static void PottedBall();
    static void Break();
    static void Explosion();
    static void Ready();
    static void PlayClip(const std::string& clipName, float volume = 1.0f, bool stopPrevousAudio = false);

    // Loops and clip lifetime.
    static void Load(const std::string& clipName);
    static void Unload(const std::string& clipName);
    static void PlayLoopClip(const std::string& clipName);
    static void StopLoopClip(const std::string& clipName);
    static void StopAll();

    // Music.
    static void PlayBGM(const std::string& bgmName, bool stopImmediate = false);
    static void StopBGM(bool stopImmediate = false);

    // Switches, stored at once.
    static void SetMusic(bool value);
    static void SetSound(bool value);
    static bool Music() { return s_Music; }
    static bool Sound() { return s_Sound; }

    // The clip names for a contact or shot (the speed is the largest velocity component).
    static float ImpactSpeed(const engine::Vector3& velocity);
    static const char* RailClipFor(float speed);
    static const char* BallClipFor(float speed);
    static const char* ShotClipFor(float powerScalar);

    // Replaces the effect player (the phone build's sound pool, or a test's recorder).
    void SetPlayer(std::unique_ptr<IAudioPlayer> player);
    IAudioPlayer* player() const { return m_Player.get(); }
    BGMPlayer* bgmPlayer() const { return m_BGMPlayer.get(); }
    const std::vector<AudioPlayCache>& audioPlayCacheTimes() const { return m_AudioPlayCacheTimes; }
    bool IsCoolingDown(const std::string& clipName) const;

    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    static void StoreSwitch(const IntKey& key, bool value);

    static inline engine::WorldLocal<engine::Handle<AudioManager>> m_Instance;  // a world without one is silent
    static inline bool s_Music = true;
    static inline bool s_Sound = true;

    std::unique_ptr<BGMPlayer> m_BGMPlayer;
    std::unique_ptr<IAudioPlayer> m_Player;
    std::vector<AudioPlayCache> m_AudioPlayCacheTimes;
    bool m_duplicate = false;
};

}  // namespace game
