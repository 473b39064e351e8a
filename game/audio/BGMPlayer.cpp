/*
 * Plays background music on two sources that swap roles at each PlayBGM: the focused one fades out
 * or stops while the other takes the new track and becomes focused. Fades are tweens tied to their
 * source, and delayed starts are kept apart in m_pendingPlay, so each kind has its own cancel
 * call. CloseBGM and OpenBGM change volume only and leave the sources' playback alone.
 */
#include "game/audio/BGMPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"

namespace game {

BGMPlayer::BGMPlayer(AudioManager& manager) {
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* go = engine::GameObject::Create("BGM_" + std::to_string(i + 1), manager.transform());
        auto* s = go->AddComponent<engine::AudioSource>();
        s->SetLoop(true);
        s->pitch = 1.0f;
        s->SetVolume(AudioManager::Sound() ? 1.0f : 0.0f);
        m_BGMs[i] = s;
    }
    // PlayBGM always moves to the other source, so starting on Second puts the first track on
    // BGM_1.
    m_focus = BGMFocus::Second;
    if (engine::AudioSource* s = focused()) s->SetVolume(0.0f);
}

BGMPlayer::~BGMPlayer() {
    CancelPendingPlay(BGMFocus::First);
    CancelPendingPlay(BGMFocus::Second);
}

void BGMPlayer::Fade(engine::AudioSource* s, float to, float delay) {
    if (!s) return;
    // The tween may outlive the source, so its callbacks hold a handle and do nothing once the
    // source is gone. Passing s as the last argument ties the tween to it, which is how
    // CancelFades finds it.
    engine::Handle<engine::AudioSource> h(s);
    engine::Tweens::To<float>([h] { return h ? h->volume() : 0.0f; },
                              [h](float v) {
                                  if (h) h->SetVolume(v);
                              },
                              to, m_TransitTime, s)
        ->SetDelay(delay)
        ->SetUnscaled(true);
}

void BGMPlayer::CancelFades(engine::AudioSource* s) {
    if (s) engine::Tweens::Kill(s);
}

void BGMPlayer::CancelPendingPlay(BGMFocus which) {
    auto& p = m_pendingPlay[static_cast<int>(which)];
    if (p) p->Kill();
    p.reset();
}

void BGMPlayer::PlayBGM(const std::string& bgmName, bool stopImmediate) {
    const BGMFocus curFocus = m_focus;
    const BGMFocus nextFocus = Other(m_focus);
    engine::AudioSource* cur = source(curFocus);
    engine::AudioSource* next = source(nextFocus);
    float delay = 0.0f;
    if (stopImmediate) {
        // Stopping also drops a start that was still waiting, as a real source would.
        CancelPendingPlay(curFocus);
        if (cur) cur->Stop();
    } else {
        Fade(cur, 0.0f);
        // The old track fades for 0.5 s, the new one starts at 1 s and reaches full volume at 1.5
        // s, which leaves half a second of silence between them.
        delay = 1.0f;
    }
    if (next) {
        if (!next->clip() || next->clip()->name() != bgmName) next->SetClip(engine::AudioClip::LoadResource("Audio/" + bgmName));
        // Drops an earlier start still waiting on this source, so it holds one pending start at
        // most.
        CancelPendingPlay(nextFocus);
        if (delay <= 0.0f) {
            next->Play();
        } else {
            engine::Handle<engine::AudioSource> h(next);
            m_pendingPlay[static_cast<int>(nextFocus)] = engine::Tweens::DelayedCall(delay, [h] {
                                                             if (h) h->Play();
                                                         })->SetUnscaled(true);
        }
        // The fade-in needs sound on; with it off the track keeps its source's last volume.
        if (AudioManager::Sound()) Fade(next, 1.0f, delay);
    }
    m_focus = nextFocus;
}

void BGMPlayer::OpenBGM() {
    engine::AudioSource* s = focused();
    CancelFades(s);
    Fade(s, 1.0f);
}

void BGMPlayer::CloseBGM(bool closeImmediate) {
    for (auto& h : m_BGMs) {
        engine::AudioSource* s = h.Get();
        if (!s) continue;
        // This also kills a fade-in still waiting out its delay, which would otherwise raise the
        // volume after the music was closed.
        CancelFades(s);
        if (closeImmediate) s->SetVolume(0.0f);
        else Fade(s, 0.0f);
    }
}

void BGMPlayer::DestroySelf() {
    // Waiting starts go first, or one could call Play on a source whose clip has been cleared.
    CancelPendingPlay(BGMFocus::First);
    CancelPendingPlay(BGMFocus::Second);
    for (auto& h : m_BGMs) {
        if (engine::AudioSource* s = h.Get()) {
            CancelFades(s);
            s->SetClip(nullptr);
        }
    }
}

}  // namespace game
