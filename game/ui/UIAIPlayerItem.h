#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/config/BattleInfo.h"

namespace engine {
class GameObject;
class Image;
class ScrollRect;
class Text;
}  // namespace engine

namespace game {

// One opponent of the ladder in the launch screen's list: portrait, name, entry fee, prize and a
// lock until the one before is beaten.
class UIAIPlayerItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "AIPlayerItem";

    engine::Handle<engine::Image> portrait;
    engine::Handle<engine::Text> nameText;
    engine::Handle<engine::Text> feeText;
    engine::Handle<engine::Text> prizeText;
    engine::Handle<engine::GameObject> lockMask;
    engine::Handle<engine::ScrollRect> scroller;
    std::function<void(UIAIPlayerItem*)> onClick;

    void SetBattleInfo(const BattleInfo& info);
    const BattleInfo& battleInfo() const { return m_Info; }
    void SetLock(bool locked);
    bool locked() const { return m_Locked; }
    // A locked opponent says who to beat first; an open one goes to onClick.
    void OnClick();

private:
    BattleInfo m_Info;
    bool m_Locked = false;
};

}  // namespace game
