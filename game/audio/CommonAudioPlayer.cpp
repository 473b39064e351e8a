#include "game/audio/CommonAudioPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/core/World.h"
#include "engine/io/Paths.h"
#include "game/audio/AudioManager.h"

namespace game {

CommonAudioPlayer::CommonAudioPlayer(AudioManager* manager) : m_AudioManager(manager) {
    engine::Transform* parent = manager ? manager->transform() : nullptr;
    engine::GameObject* go = engine::GameObject::Create("Loop source", parent);
    auto* src = go->AddComponent<engine::AudioSource>();
    src->SetLoop(true);
    m_AudioSource = src;
}

std::string CommonAudioPlayer::ClipPath(const std::string& audioFile) {
    return engine::Paths::StreamingAssetsPath() + "/Audio/" + audioFile + ".wav";
}

engine::Routine CommonAudioPlayer::Load(std::string audioFile) {
    if (!m_AudioPool.count(audioFile)) {
        // The file is local, so the read finishes before the routine's first wait.
        if (engine::AudioClipPtr clip = engine::AudioClip::Load(ClipPath(audioFile))) {
            m_AudioPool[audioFile] = std::move(clip);
        } else {
            engine::LoggerHelper::Error("CommonAudioPlayer.Load: cannot read " + ClipPath(audioFile), false);
        }
    }
    co_return;
}

bool CommonAudioPlayer::Unload(const std::string& audioFile) { return m_AudioPool.erase(audioFile) > 0; }

void CommonAudioPlayer::Resume(const std::string&) {
    if (engine::AudioSource* s = m_AudioSource.Get(); s && !s->isPlaying()) s->UnPause();
}

void CommonAudioPlayer::Pause(const std::string&) {
    if (engine::AudioSource* s = m_AudioSource.Get(); s && s->isPlaying()) s->Pause();
}

void CommonAudioPlayer::PauseAll() { Pause(""); }

void CommonAudioPlayer::RemuseAll() { Resume(""); }

void CommonAudioPlayer::Play(const std::string& audioFile, float volume) {
    auto it = m_AudioPool.find(audioFile);
    engine::AudioSource* s = m_AudioSource.Get();
    if (it == m_AudioPool.end() || !s) return;
    s->PlayOneShot(it->second, volume);
}

void CommonAudioPlayer::PlayLoop(const std::string& audioFile) {
    auto it = m_AudioPool.find(audioFile);
    engine::AudioSource* s = m_AudioSource.Get();
    if (it == m_AudioPool.end() || !s || s->clip() == it->second) return;
    s->Stop();
    s->SetClip(it->second);
    s->Play();
}

void CommonAudioPlayer::Stop(const std::string&) {
    engine::AudioSource* s = m_AudioSource.Get();
    if (!s || !s->clip()) return;
    s->Stop();
    s->SetClip(nullptr);
}

void CommonAudioPlayer::ReleasePool() {
    if (engine::AudioSource* s = m_AudioSource.Get()) engine::Destroy(s->gameObject());
    m_AudioSource.Reset();
    m_AudioPool.clear();
}

}  // namespace game
