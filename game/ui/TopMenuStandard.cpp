/*
 * Builds the two-player top menus: a panel for each side with the stake between them. One pair of
 * templates serves the standard, computer and self-play menus, which differ only in the menu and
 * player classes they put in. The players are components of their own panels, and the menu keeps
 * them together with the chip text. That text is also where the prize is stored: SetChipPrize
 * writes it and ChipPrize reads it back.
 */
#include "game/ui/TopMenuStandard.h"

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ai/AIPlayer.h"
#include "game/config/OrvLocalizationConfiguration.h"
#include "game/config/TextIds.h"
#include "game/rules/BasePlayer.h"
#include "game/ui/BaseUIController.h"
#include "game/ui/CountdownOutline.h"
#include "game/ui/Theme.h"
#include "game/ui/TopMenuMultiple.h"
#include "game/ui/UIDefs.h"

namespace game {

using engine::GameObject;

namespace {

// One player's panel: portrait with the shot-clock ring round it, name, and the row of ball icons.
template <class P>
P* BuildPanel(engine::Transform* parent, const std::string& name, bool left) {
    const Theme& theme = Theme::Get();
    // side picks the edge that things are anchored to and sx turns offsets inwards from it, so one
    // set of numbers serves both panels. From its edge, the portrait covers 12 to 76 units, and
    // the name and the ball slots both cover 90 to 354 of the panel's 372.
    const float side = left ? 0.0f : 1.0f;
    const float sx = left ? 1.0f : -1.0f;
    // The left panel starts after the pause button; both leave the middle to the chip prize at the
    // narrowest layout (1152 units wide).
    engine::Image* bg = BuildImage(parent, {.name = name,
                                            .rect = RectDef::At({side, 0.5f}, {side, 0.5f}, {left ? 104.0f : -12.0f, 0}, {372, 84}),
                                            .color = theme.palette.chrome,
                                            .raycastTarget = true});
    // The player sits on the panel's own object. P needs the members filled in below: m_Avatar,
    // playerName and m_SlotsRoot.
    P* player = bg->gameObject()->AddComponent<P>();
    engine::Transform* panel = bg->transform();

    player->m_Avatar = BuildImage(panel, {.name = "Avatar",
                                          .rect = RectDef::At({side, 0.5f}, {0.5f, 0.5f}, {sx * 44.0f, 0}, {64, 64}),
                                          .color = left ? theme.palette.portrait1 : theme.palette.portrait2,
                                          .raycastTarget = true});
    // The ring hangs under the portrait, so the portrait has to exist first and the ring moves
    // with it.
    MakeCountdownRing(player->m_Avatar->transform());

    player->playerName = BuildText(panel, {.name = "Name",
                                           .rect = RectDef::At({side, 0.5f}, {0.5f, 0.5f}, {sx * 222.0f, 20}, {264, 36}),
                                           .alignment = left ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleRight,
                                           .wrap = true});

    GameObject* slots = BuildRect(panel, "Slots", RectDef::At({side, 0.5f}, {side, 0.5f}, {sx * 90.0f, -20}, {264, 32}))->gameObject();
    auto* grid = slots->AddComponent<engine::GridLayoutGroup>();
    // A 32 unit cell and a gap of 4 let seven icons fit the 264 wide row: they take 248, while an
    // eighth would need 284.
    grid->cellSize = {32, 32};
    grid->spacing = {4, 0};
    // The right panel fills from its outer edge inwards, mirroring the left one.
    grid->startCorner = left ? engine::GridLayoutGroup::Corner::UpperLeft : engine::GridLayoutGroup::Corner::UpperRight;
    player->m_SlotsRoot = slots->transform();
    return player;
}

template <class Menu, class First, class Second>
GameObject* BuildTopMenu(engine::Transform* parent, const std::string& name) {
    const Theme& theme = Theme::Get();
    GameObject* go = BuildRect(parent, name, RectDef::Span({0, 1}, {1, 1}, {0.5f, 1}, {0, -6}, {0, theme.battle.topBar - 12}))->gameObject();
    Menu* menu = go->AddComponent<Menu>();
    menu->m_Player1 = BuildPanel<First>(go->transform(), "Player1", true);
    menu->m_Player2 = BuildPanel<Second>(go->transform(), "Player2", false);
    // The stake the winner takes: a chip, the word "prize" and the figure, so it reads as what is
    // played for rather than as either player's chips.
    BuildImage(go->transform(), ImageDef::Ring("ChipIcon", RectDef::Centered({-44, 20}, {26, 26}), 0.3f, theme.palette.gold));
    BuildImage(go->transform(), ImageDef::Ellipse("ChipIconFace", RectDef::Centered({-44, 20}, {10, 10}), theme.palette.gold));
    BuildText(go->transform(), {.name = "ChipCaption",
                                .rect = RectDef::Centered({14, 20}, {90, 32}),
                                .text = OrvLocalizationConfiguration::GetValue(TextId::LabelPrize),
                                .size = theme.text.caption,
                                .alignment = engine::TextAnchor::MiddleLeft});
    // At the narrowest layout, 1152 wide, this 200 wide text covers 476 to 676. The left panel
    // ends at exactly 476 (104 + 372), so neither can grow without touching the other.
    menu->m_Chip = BuildText(go->transform(), {.name = "Chip",
                                               .rect = RectDef::Centered({0, -18}, {200, 40}),
                                               .size = theme.text.figure,
                                               .color = theme.palette.gold});
    // Comes after m_Chip is set, since SetChipPrize does nothing without the text.
    menu->SetChipPrize(0);
    return go;
}

}  // namespace

// Registers the ball slot template and the three menus. The lambdas run when a menu is created,
// not here.
void TopMenuStandard::RegisterTemplates() {
    BasePlayer::RegisterSlotTemplate();
    engine::Resources::Register(kStandardTemplate, [](engine::Transform* parent) {
        return BuildTopMenu<TopMenuStandard, BasePlayer, BasePlayer>(parent, "TopMenuStandard");
    });
    engine::Resources::Register(kMultipleAITemplate, [](engine::Transform* parent) {
        // The menu starts with a prize of 0, which is replaced if a battle row is set at this
        // moment. The row therefore has to be chosen before the menu is created.
        GameObject* go = BuildTopMenu<TopMenuMultiple, BasePlayer, AIPlayer>(parent, "TopMenuMultipleAI");
        // A ladder opponent's prize sits between the panels.
        if (const std::optional<BattleInfo>& row = *AIPlayer::curBattleInfo)
            go->GetComponent<TopMenuStandard>()->SetChipPrize(row->chips);
        return go;
    });
    // Both sides are computer players here, and the prize stays at the 0 that BuildTopMenu wrote.
    engine::Resources::Register(kSelfPlayTemplate, [](engine::Transform* parent) {
        return BuildTopMenu<TopMenuMultiple, AIPlayer, AIPlayer>(parent, "TopMenuSelfPlay");
    });
}

// Reads the prize from the displayed text, so that text has to remain plain digits: "1500" gives
// 1500, but "1,500" would give 1. Without the text the prize is 0.
int TopMenuStandard::ChipPrize() const {
    const engine::Text* t = m_Chip.Get();
    return t ? std::atoi(t->text().c_str()) : 0;
}

void TopMenuStandard::SetChipPrize(int chips) {
    if (engine::Text* t = m_Chip.Get()) t->SetText(std::to_string(chips));
}

// The left player comes first, then the right one. There are two entries even when a handle is
// empty, and that entry is then null.
std::vector<IPlayer*> TopMenuStandard::GetPlayers() {
    return {static_cast<IPlayer*>(m_Player1.Get()), static_cast<IPlayer*>(m_Player2.Get())};
}

}  // namespace game
