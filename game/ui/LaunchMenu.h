#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

// The settings menu of the launch screen: a toggle that opens a small panel with the music and
// sound switches. A touch anywhere else closes it.
class LaunchMenu : public engine::Component {
public:
    engine::Handle<engine::Animator> m_Animator;
    engine::Handle<engine::GameObject> musicOn, musicOff, soundOn, soundOff;
    // The objects a touch on which keeps the menu open (the switches and the toggle).
    std::vector<engine::Handle<engine::GameObject>> m_Keep;

    bool open() const { return m_Open; }
    void OnSettingClick();
    void OnMusicClick();
    void OnSoundClick();
    void OnMainButtonAdjust();
    void Refresh();

    void Start() override;
    void Update() override;

private:
    void SetOpen(bool open);
    bool m_Open = false;
};

}  // namespace game
