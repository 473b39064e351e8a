#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/rules/QuickFirePlayer.h"
#include "game/ui/TopMenu.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// The quick-fire top menu: clock, score, multiplier, rack and best record of its player, the row
// of ball icons under them, and the continue offer with its notice of the extra time.
class TopMenuQuickFire : public TopMenu {
public:
    static constexpr const char* kTemplate = "UI/BattleScene/TopMenuQuickFire";
    static constexpr int kIconSlots = 5;
    static void RegisterTemplate();

    engine::Handle<QuickFirePlayer> m_Player;
    // The offer (two answers) and the notice (one), hidden until asked for.
    engine::Handle<engine::GameObject> m_Offer;
    engine::Handle<engine::Text> m_OfferText;
    engine::Handle<engine::GameObject> m_OfferCancel;
    engine::Handle<engine::GameObject> m_OfferSure;

    std::vector<IPlayer*> GetPlayers() override;
    void Update() override;

    // Two answers (sure, cancel); with `cancel` empty only one button.
    void ShowDialog(const std::string& text, std::function<void()> sure, std::function<void()> cancel);
    void Answer(bool sure);
    bool dialogOpen() const;

private:
    std::function<void()> m_Sure, m_Cancel;
};

}  // namespace game
