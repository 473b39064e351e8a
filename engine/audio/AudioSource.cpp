/*
 * Plays one main clip and overlapping one-shots for a component, keeping its own timing beside the
 * mixer's channels. A playback is held as a channel and serial pair, which AudioSystem checks
 * before it touches the channel, so a stale pair does nothing. State and clock advance even when
 * no channel was obtained, because isPlaying and time are worked out from start and pause stamps.
 * Starting a sound goes through AudioSystem::Get, which may open the audio; the other calls use
 * Find, which does not.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
double Now() { return Time::unscaledTime(); }
}  // namespace

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == m_clip) return;
    // Like a real source: changing the clip stops what the old one was doing.
    if (m_state != PlayState::Stopped) {
        if (AudioSystem* a = AudioSystem::Find()) a->Stop(m_main.channel, m_main.serial);
        m_main = {};
        m_state = PlayState::Stopped;
        m_playingClip.reset();
    }
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float v) {
    m_volume = std::clamp(v, 0.0f, 1.0f);
    ApplyVolume();
}

// Takes effect at the next Play; a clip already sounding keeps the value copied into
// m_playingLoop.
void AudioSource::SetLoop(bool loop) { m_loop = loop; }

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    AudioSystem* a = AudioSystem::Find();
    if (!a) return;
    a->SetVolume(m_main.channel, m_main.serial, Effective(1.0f));
    // One-shots keep their own scale: volume 0.5 with scale 0.5 gives 0.25, and mute gives 0.
    for (const Voice& v : m_oneShots) a->SetVolume(v.channel, v.serial, Effective(v.scale));
}

void AudioSource::Play() {
    AudioSystem* a = AudioSystem::Get();
    if (a) a->Stop(m_main.channel, m_main.serial);
    m_main = {};
    m_playingClip = m_clip;
    if (!m_clip) {
        m_state = PlayState::Stopped;
        return;
    }
    if (a) m_main.channel = a->Play(m_clip->chunk(), m_loop ? -1 : 0, Effective(1.0f), m_main.serial);
    // Set even when no channel was obtained, so the clip runs its course silently on the clock.
    m_state = PlayState::Playing;
    m_playingLoop = m_loop;
    m_startedAt = Now();
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip) return;
    PruneOneShots();
    Voice v;
    v.scale = std::max(0.0f, volumeScale);
    v.endsAt = Now() + clip->length();
    if (AudioSystem* a = AudioSystem::Get()) v.channel = a->Play(clip->chunk(), 0, Effective(v.scale), v.serial);
    // The two vectors must stay in step, index for index; the second keeps the clip alive while
    // its sound lasts.
    m_oneShots.push_back(v);
    m_oneShotClips.push_back(clip);
}

void AudioSource::PruneOneShots() {
    const double now = Now();
    for (size_t i = 0; i < m_oneShots.size();) {
        if (m_oneShots[i].endsAt <= now) {
            m_oneShots.erase(m_oneShots.begin() + static_cast<long>(i));
            m_oneShotClips.erase(m_oneShotClips.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

void AudioSource::Stop() {
    if (AudioSystem* a = AudioSystem::Find()) a->Stop(m_main.channel, m_main.serial);
    m_main = {};
    m_playingClip.reset();
    m_state = PlayState::Stopped;
}

void AudioSource::StopEverything() {
    Stop();
    if (AudioSystem* a = AudioSystem::Find())
        for (const Voice& v : m_oneShots) a->Stop(v.channel, v.serial);
    m_oneShots.clear();
    m_oneShotClips.clear();
}

void AudioSource::Pause() {
    if (m_state != PlayState::Playing) return;
    if (AudioSystem* a = AudioSystem::Find()) a->Pause(m_main.channel, m_main.serial);
    m_state = PlayState::Paused;
    m_pausedAt = Now();
}

void AudioSource::UnPause() {
    if (m_state != PlayState::Paused) return;
    if (AudioSystem* a = AudioSystem::Find()) a->Resume(m_main.channel, m_main.serial);
    // Shifts the start by the length of the pause: started at 10, paused at 13 and resumed at 20
    // gives 17, so the elapsed time is still 3.
    m_startedAt += Now() - m_pausedAt;
    m_state = PlayState::Playing;
}

double AudioSource::Elapsed() const {
    if (m_state == PlayState::Stopped) return 0.0;
    const double at = m_state == PlayState::Paused ? m_pausedAt : Now();
    return std::max(0.0, at - m_startedAt);
}

bool AudioSource::isPlaying() const {
    if (m_state != PlayState::Playing || !m_playingClip) return false;
    // A clip that ran out stays in the Playing state, so its length decides; a loop has no end.
    return m_playingLoop || Elapsed() < m_playingClip->length();
}

int AudioSource::playingOneShots() const {
    const double now = Now();
    return static_cast<int>(std::count_if(m_oneShots.begin(), m_oneShots.end(), [now](const Voice& v) { return v.endsAt > now; }));
}

float AudioSource::time() const {
    if (!m_playingClip) return 0.0f;
    const double len = m_playingClip->length();
    const double t = Elapsed();
    if (len <= 0.0) return 0.0f;
    // A loop wraps: 7.5 seconds into a 3 second clip reads 1.5. Without a loop the time holds at
    // the clip's length.
    if (m_playingLoop) return static_cast<float>(std::fmod(t, len));
    return static_cast<float>(std::min(t, len));
}

void AudioSource::OnDisable() { StopEverything(); }

void AudioSource::OnDestroy() { StopEverything(); }

}  // namespace engine
