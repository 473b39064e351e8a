/*
 * Turns game events into clip names and hands them to a replaceable effect player, while music
 * goes to a BGMPlayer. Awake registers the one instance that the static entry points look up.
 * One-shot effects go through PlayClip, which checks the cool-down list and the sound switch,
 * lists the name and then plays it; Update ages that list. The two switches are static, so they
 * can be set without a manager, and each change is stored.
 */
#include "game/audio/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/audio/CommonAudioPlayer.h"
#include "game/core/StoredSettings.h"

namespace game {

AudioManager* AudioManager::CreateInstance() {
    if (AudioManager* m = Instance()) return m;
    engine::GameObject* go = engine::GameObject::Create("AudioManager");
    return go->AddComponent<AudioManager>();
}

void AudioManager::Awake() {
    if (Instance()) {
        // The flag makes Update and OnApplicationQuit skip this copy if they still reach it before
        // the object is gone.
        m_duplicate = true;
        engine::Destroy(gameObject());
        return;
    }
    m_Instance = this;
    // A missing key counts as on, so a first run starts with both switches on and stores them as 1
    // below. This must come before the BGMPlayer is built, because its constructor reads Sound()
    // to set a volume.
    s_Music = !StoredSettings::Has(_MusicToggleKey) || StoredSettings::Get(_MusicToggleKey) == _iTrue;
    s_Sound = !StoredSettings::Has(_SoundToggleKey) || StoredSettings::Get(_SoundToggleKey) == _iTrue;
    StoreSwitch(_MusicToggleKey, s_Music);
    StoreSwitch(_SoundToggleKey, s_Sound);
    m_BGMPlayer = std::make_unique<BGMPlayer>(*this);
    m_AudioPlayCacheTimes.clear();
    m_Player = std::make_unique<CommonAudioPlayer>(this);
    engine::DontDestroyOnLoad(gameObject());
}

void AudioManager::OnApplicationQuit() {
    if (m_duplicate) return;
    if (m_BGMPlayer) m_BGMPlayer->DestroySelf();
    m_BGMPlayer.reset();
    m_AudioPlayCacheTimes.clear();
    if (m_Instance.Get() == this) m_Instance.Reset();
}

void AudioManager::OnDestroy() {
    // The check lets a destroyed duplicate leave the real manager registered.
    if (m_Instance.Get() == this) m_Instance.Reset();
}

void AudioManager::SetPlayer(std::unique_ptr<IAudioPlayer> player) {
    // Clips loaded into the old player do not move to the new one; they need another Load.
    if (m_Player) m_Player->ReleasePool();
    m_Player = std::move(player);
}

void AudioManager::StoreSwitch(const IntKey& key, bool value) { StoredSettings::Set(key, value ? _iTrue : _iFalse); }

// ---- cool-down ------------------------------------------------------------------------------

bool AudioManager::IsCoolingDown(const std::string& clipName) const {
    return std::any_of(m_AudioPlayCacheTimes.begin(), m_AudioPlayCacheTimes.end(),
                       [&](const AudioPlayCache& c) { return c.audioName == clipName; });
}

void AudioManager::Update() {
    if (m_duplicate) return;
    // Real frame time: with the game paused (time scale 0) the menu's clicks must still be
    // heard more than once.
    const float dt = engine::Time::unscaledDeltaTime();
    // An entry is removed in the update after its time reaches zero. With 0.5 s and frames of 0.25
    // s it goes to 0.25, then 0, and is erased in the third update. The index stays put after an
    // erase because the next entry slides into its place.
    for (size_t i = 0; i < m_AudioPlayCacheTimes.size();) {
        if (m_AudioPlayCacheTimes[i].time <= 0.0f) {
            m_AudioPlayCacheTimes.erase(m_AudioPlayCacheTimes.begin() + static_cast<long>(i));
        } else {
            m_AudioPlayCacheTimes[i].time -= dt;
            ++i;
        }
    }
}

void AudioManager::PlayClip(const std::string& clipName, float volume, bool) {
    AudioManager* m = Instance();
    // A refused call adds no entry, so repeated requests do not prolong the cool-down, and
    // requests made with sound off do not start one. The match is by name: a low and a high ball
    // hit can sound together.
    if (!m || m->IsCoolingDown(clipName) || !s_Sound) return;
    m->m_AudioPlayCacheTimes.push_back({clipName, m->m_AudioPlayInterval});
    if (m->m_Player) m->m_Player->Play(clipName, volume);
}

// ---- effect naming --------------------------------------------------------------------------

float AudioManager::ImpactSpeed(const engine::Vector3& v) {
    // The largest component by size, not the vector's length: (3, -12, 4) gives 12, where the
    // length would be 13. The limits in RailClipFor and BallClipFor apply to this measure.
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

const char* AudioManager::RailClipFor(float speed) {
    // Limits are inclusive and tested from the highest down: 10 gives the medium clip, 9.9 the low
    // one. In rising order the lowest limit would catch every faster hit. BallClipFor and
    // ShotClipFor work the same way.
    if (speed >= 20.0f) return "CollideRailHigh";
    if (speed >= 10.0f) return "CollideRailMedium";
    if (speed >= 5.0f) return "CollideRailLow";
    return "CollideRailTiny";
}

const char* AudioManager::BallClipFor(float speed) {
    if (speed >= 10.0f) return "CollideBallHigh";
    if (speed >= 6.0f) return "CollideBallMedium";
    if (speed >= 2.0f) return "CollideBallLow";
    return "CollideBallTiny";
}

const char* AudioManager::ShotClipFor(float powerScalar) {
    if (powerScalar >= 0.8f) return "ShootHigh";
    if (powerScalar >= 0.6f) return "ShootMedium";
    if (powerScalar >= 0.3f) return "ShootLow";
    return "ShootTiny";
}

void AudioManager::BallhitBall(const engine::Vector3& velocity) { PlayClip(BallClipFor(ImpactSpeed(velocity)), 1.0f, false); }
void AudioManager::BallhitRail(const engine::Vector3& velocity) { PlayClip(RailClipFor(ImpactSpeed(velocity)), 1.0f, false); }
void AudioManager::FireBall(float powerScalar) { PlayClip(ShotClipFor(powerScalar), 1.0f, false); }
void AudioManager::PottedBall() { PlayClip("Pocket", 1.0f, false); }
void AudioManager::Break() { PlayClip("Break", 1.0f, false); }
void AudioManager::Explosion() { PlayClip("Explosion", 1.0f, false); }
void AudioManager::Ready() { PlayClip("Ready", 1.0f, false); }

// ---- loops and clip lifetime ----------------------------------------------------------------

void AudioManager::Load(const std::string& clipName) {
    AudioManager* m = Instance();
    if (m && m->m_Player) m->StartRoutine(m->m_Player->Load(clipName));
}

void AudioManager::Unload(const std::string& clipName) {
    AudioManager* m = Instance();
    if (m && m->m_Player) m->m_Player->Unload(clipName);
}

void AudioManager::PlayLoopClip(const std::string& clipName) {
    AudioManager* m = Instance();
    // The sound switch is read only when a loop starts. StopLoopClip does not check it, so a
    // running loop can still be stopped after sound is turned off.
    if (m && m->m_Player && s_Sound) m->m_Player->PlayLoop(clipName);
}

void AudioManager::StopLoopClip(const std::string& clipName) {
    AudioManager* m = Instance();
    if (m && m->m_Player) m->m_Player->Stop(clipName);
}

void AudioManager::StopAll() {
    AudioManager* m = Instance();
    if (m && m->m_Player) m->m_Player->Stop("");
}

// ---- music and switches ---------------------------------------------------------------------

void AudioManager::PlayBGM(const std::string& bgmName, bool stopImmediate) {
    AudioManager* m = Instance();
    if (m && m->m_BGMPlayer && s_Music) m->m_BGMPlayer->PlayBGM(bgmName, stopImmediate);
}

void AudioManager::StopBGM(bool stopImmediate) {
    AudioManager* m = Instance();
    if (m && m->m_BGMPlayer) m->m_BGMPlayer->CloseBGM(stopImmediate);
}

void AudioManager::SetMusic(bool value) {
    // Set and stored before the manager is looked up, so the choice holds even when there is none.
    s_Music = value;
    StoreSwitch(_MusicToggleKey, value);
    AudioManager* m = Instance();
    if (!m || !m->m_BGMPlayer) return;
    // OpenBGM only brings the volume back up; it does not choose or start a track.
    if (value) m->m_BGMPlayer->OpenBGM();
    else m->m_BGMPlayer->CloseBGM(false);
}

void AudioManager::SetSound(bool value) {
    s_Sound = value;
    StoreSwitch(_SoundToggleKey, value);
}

}  // namespace game
