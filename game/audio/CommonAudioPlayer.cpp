/*
 * Fetches and decodes clips into a pool by name, then plays them all through one child source, as
 * one-shots or as the single loop. Load has to finish before Play or PlayLoop can find a name;
 * until then they do nothing. ReleasePool destroys the source, after which the player stays
 * silent.
 */
#include "game/audio/CommonAudioPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/storage/StreamTools.h"

namespace game {

CommonAudioPlayer::CommonAudioPlayer(AudioManager* manager) : m_AudioManager(manager) {
    engine::Transform* parent = manager ? manager->transform() : nullptr;
    engine::GameObject* go = engine::GameObject::Create("Loop source", parent);
    auto* src = go->AddComponent<engine::AudioSource>();
    src->SetLoop(true);
    m_AudioSource = src;
}

std::string CommonAudioPlayer::ClipUrl(const std::string& audioFile) {
    return StreamTools::GetStreamingAssetsPath(true) + "Audio/" + audioFile + ".wav";
}

// The name is taken by value because the routine is suspended during the fetch, when a caller's
// string might be gone.
engine::Routine CommonAudioPlayer::Load(std::string audioFile) {
    // Only locals after the wait: the player may be replaced while the file is read.
    std::weak_ptr<Pool> pool = m_AudioPool;
    const std::string url = ClipUrl(audioFile);
    std::string error;
    engine::AudioClipPtr clip;
    // The callback writes to url, error and clip by reference; they live in the routine's frame,
    // which lasts across the wait below.
    engine::Routine fetch = StreamTools::Fetch(url, [&](const StreamTools::FetchResult& r) {
        if (!r.error.empty()) {
            error = r.error;
            return;
        }
        clip = engine::AudioClip::Decode(audioFile, r.bytes);
        if (!clip) error = "cannot decode " + url;
    });
    co_await fetch;
    if (!error.empty()) {
        engine::LoggerHelper::Error(error, false);
        co_return;
    }
    // The lock fails once ReleasePool has swapped the pool or the player is gone, and the clip is
    // then dropped. A second load of the same name replaces the first clip.
    if (auto p = pool.lock()) (*p)[audioFile] = std::move(clip);
}

bool CommonAudioPlayer::Unload(const std::string& audioFile) { return m_AudioPool->erase(audioFile) > 0; }

// The name is ignored here and in Pause and Stop, since there is just one source to act on.
void CommonAudioPlayer::Resume(const std::string&) {
    if (engine::AudioSource* s = m_AudioSource.Get(); s && !s->isPlaying()) s->UnPause();
}

void CommonAudioPlayer::Pause(const std::string&) {
    if (engine::AudioSource* s = m_AudioSource.Get(); s && s->isPlaying()) s->Pause();
}

void CommonAudioPlayer::PauseAll() { Pause(""); }

void CommonAudioPlayer::RemuseAll() { Resume(""); }

void CommonAudioPlayer::Play(const std::string& audioFile, float volume) {
    auto it = m_AudioPool->find(audioFile);
    engine::AudioSource* s = m_AudioSource.Get();
    if (it == m_AudioPool->end() || !s) return;
    s->PlayOneShot(it->second, volume);
}

void CommonAudioPlayer::PlayLoop(const std::string& audioFile) {
    auto it = m_AudioPool->find(audioFile);
    engine::AudioSource* s = m_AudioSource.Get();
    // Asking for the loop that is already set leaves it running without a restart.
    if (it == m_AudioPool->end() || !s || s->clip() == it->second) return;
    s->Stop();
    s->SetClip(it->second);
    s->Play();
}

void CommonAudioPlayer::Stop(const std::string&) {
    engine::AudioSource* s = m_AudioSource.Get();
    if (!s || !s->clip()) return;
    s->Stop();
    // Clearing the clip lets PlayLoop start the same loop again; otherwise its check for the
    // current clip would return early.
    s->SetClip(nullptr);
}

void CommonAudioPlayer::ReleasePool() {
    if (engine::AudioSource* s = m_AudioSource.Get()) engine::Destroy(s->gameObject());
    m_AudioSource.Reset();
    m_AudioPool = std::make_shared<Pool>();  // a load still in flight fills the old one
}

}  // namespace game
