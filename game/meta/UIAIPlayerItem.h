#pragma once
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "game/config/BattleInfo.h"

namespace engine {
class GameObject;
class Image;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

namespace game {

// One opponent of the ladder's list: portrait, name, prize and fee, and a lock while the one
// before has not been beaten. The entry nearest the middle of the list is drawn larger.
class UIAIPlayerItem : public engine::Component {
public:
    engine::Handle<engine::Image> headerIcon;
    engine::Handle<engine::Image> bgImg;
    engine::Handle<engine::Text> name;
    engine::Handle<engine::Text> chips;
    engine::Handle<engine::Text> chipsLbl;
    engine::Handle<engine::Text> fee;
    engine::Handle<engine::Image> lockImg;
    engine::Handle<engine::Image> chipIcon1;
    engine::Handle<engine::Image> chipIcon2;
    engine::Handle<engine::ScrollRect> scrollRect;
    std::function<void(const BattleInfo&)> onClick;
    std::optional<BattleInfo> battleInfo;

    // The prize text's gradient, top and bottom, and its outline (the text draws the top colour).
    engine::Color prizeTop, prizeBottom, prizeOutline;

    void SetFee(int value);
    void Lock();
    void Unlock();
    void OnClick();
    // The tip shown when a locked entry is tapped (the launch screen's top bar shows it).
    static inline std::function<void(const std::string&)> showTopTip;

    void Update() override;

private:
    // The pictures' own colours, which the white and grey of Unlock and Lock tint.
    void KeepBaseColours();
    void TintAll(engine::Color c);
    std::vector<std::pair<engine::Handle<engine::Image>, engine::Color>> m_Base;
};

}  // namespace game
