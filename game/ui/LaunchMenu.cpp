/*
 * Drives the launch screen's music and sound switches and the panel that holds them. Clicks write
 * through AudioManager, and Refresh then reads the state back, so the icons show what is stored
 * there. Opening and closing both pass through SetOpen, which keeps m_Open and the animator in
 * step.
 */
#include "game/ui/LaunchMenu.h"

#include "engine/core/GameObject.h"
#include "engine/render/Input.h"
#include "engine/tween/Animator.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/AudioManager.h"

namespace game {

void LaunchMenu::Start() {
    // Applying the stored switches again makes the music and the sound follow them.
    AudioManager::SetMusic(AudioManager::Music());
    AudioManager::SetSound(AudioManager::Sound());
    Refresh();
    m_Open = false;
}

void LaunchMenu::Refresh() {
    const bool music = AudioManager::Music(), sound = AudioManager::Sound();
    if (auto* g = musicOn.Get()) g->SetActive(music);
    if (auto* g = musicOff.Get()) g->SetActive(!music);
    if (auto* g = soundOn.Get()) g->SetActive(sound);
    if (auto* g = soundOff.Get()) g->SetActive(!sound);
}

void LaunchMenu::SetOpen(bool open) {
    // Asking for the state already held fires no trigger, so the clip isn't queued twice.
    if (m_Open == open) return;
    m_Open = open;
    if (engine::Animator* a = m_Animator.Get()) a->SetTrigger(open ? "Show" : "Hide");
}

void LaunchMenu::OnSettingClick() { SetOpen(!m_Open); }

void LaunchMenu::OnMusicClick() {
    AudioManager::SetMusic(!AudioManager::Music());
    Refresh();
}

void LaunchMenu::OnSoundClick() {
    AudioManager::SetSound(!AudioManager::Sound());
    Refresh();
}

void LaunchMenu::OnMainButtonAdjust() { SetOpen(false); }

void LaunchMenu::Update() {
    if (!m_Open || !engine::Input::GetMouseButtonUp(0)) return;
    // A touch on the switches or on the toggle is theirs to handle.
    engine::EventSystem* es = engine::EventSystem::current();
    engine::GameObject* hit = es ? es->Raycast(engine::Vector2(engine::Input::mousePosition())).gameObject.Get() : nullptr;
    // Climbs from the object hit to the root, so touching a child of a kept object counts as
    // touching that object. No hit closes the menu.
    for (engine::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        for (const auto& keep : m_Keep)
            if (keep.Get() == t->gameObject()) return;
    SetOpen(false);
}

}  // namespace game
