#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "game/ui/TopMenu.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class BasePlayer;

// The eight-ball top menu: two player panels and the chip prize between them.
class TopMenuStandard : public TopMenu {
public:
    engine::Handle<BasePlayer> m_Player1, m_Player2;
    engine::Handle<engine::Text> m_Chip;

    static constexpr const char* kStandardTemplate = "UI/BattleScene/TopMenuStandard";
    static constexpr const char* kMultipleAITemplate = "UI/BattleScene/TopMenuMultipleAI";
    // Two computer players, for headless self-play.
    static constexpr const char* kSelfPlayTemplate = "UI/BattleScene/TopMenuSelfPlay";
    // Registers the templates (two people; a person against the computer; two computers).
    static void RegisterTemplates();

    BasePlayer* Player1() const { return m_Player1.Get(); }
    BasePlayer* Player2() const { return m_Player2.Get(); }
    int ChipPrize() const;
    void SetChipPrize(int chips);
    std::vector<IPlayer*> GetPlayers() override;
};

}  // namespace game
