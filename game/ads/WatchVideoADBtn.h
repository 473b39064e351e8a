#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
class Button;
class Text;
}  // namespace engine

namespace game {

// The member names are the words on the button: hidden, chips, stamina.
enum class VideoRewarfType { 不显示 = 0, 筹码 = 1, 体力 = 2 };

// A "free reward" button: hidden for type 0, otherwise captioned "免费" and the reward's name.
// Its click does nothing by itself.
class WatchVideoADBtn : public engine::Component {
public:
    VideoRewarfType videoRewarfType = VideoRewarfType::不显示;
    int videoRewarfNum = 1;
    bool m_CanPlayVedio = false;
    engine::Handle<engine::Animator> m_WatchAdMaskAnim;
    engine::Handle<engine::Button> m_WatchBtn;
    engine::Handle<engine::Text> m_WatchAdText;
    std::string defaultText;

    static const char* TypeName(VideoRewarfType type);
    void Start() override;
    void Click() {}
};

}  // namespace game
