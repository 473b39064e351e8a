#pragma once
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/rules/MissionPlayer.h"
#include "game/ui/TopMenu.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

// The mission's top menu: the level's name, the shots left and the score of its mission player,
// and the level-info button. It gives the player its floating tips and, until the end-of-game
// window exists, shows the mission's result with the restart (and next-level) button, and the
// continue offer.
class TopMenuMission : public TopMenu {
public:
    static constexpr const char* kTemplate = "UI/BattleScene/TopMenuMission";
    static void RegisterTemplate();

    engine::Handle<MissionPlayer> m_Player;
    engine::Handle<engine::Button> m_btnLevelInfo;
    // The level's description, opened by the level-info button.
    engine::Handle<engine::GameObject> m_InfoDialog;
    engine::Handle<engine::Text> m_InfoText;
    // The result: title, figures, stars, and the buttons.
    engine::Handle<engine::GameObject> m_Result;
    engine::Handle<engine::Text> m_ResultTitle;
    engine::Handle<engine::Text> m_ResultFigures;
    engine::Handle<engine::Text> m_ResultStars;
    engine::Handle<engine::Button> m_Restart;
    engine::Handle<engine::Button> m_Next;
    // The continue offer: its text and its two answers.
    engine::Handle<engine::GameObject> m_Offer;
    engine::Handle<engine::Text> m_OfferText;

    std::vector<IPlayer*> GetPlayers() override;

    void ClickShowLevelInfo();
    void CloseLevelInfo();
    void ShowResult(MissionPlayer::Outcome outcome, const MissionPlayer::PlayerData& data);
    void OfferContinue(const std::string& text, std::function<void()> sure, std::function<void()> cancel);

    // The offer's two buttons.
    void AnswerOffer(bool sure);

private:
    std::function<void()> m_OfferSure, m_OfferCancel;
};

}  // namespace game
