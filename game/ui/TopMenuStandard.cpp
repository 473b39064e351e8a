#include "game/ui/TopMenuStandard.h"

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/CountdownOutline.h"
#include "engine/ui/Text.h"
#include "game/ai/AIPlayer.h"
#include "game/config/OrvLocalizationConfiguration.h"
#include "game/config/TextIds.h"
#include "game/rules/BasePlayer.h"
#include "game/rules/PoolRulesBase.h"
#include "game/core/SceneIndex.h"
#include "game/ui/TopMenuMultiple.h"

namespace game {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

constexpr engine::Color kNavy{0.08f, 0.11f, 0.22f, 0.92f};
constexpr engine::Color kGold{0.96f, 0.78f, 0.30f, 1.0f};

RectTransform* Rect(GameObject* go, Vector2 anchor, Vector2 pivot, Vector2 pos, Vector2 size) {
    auto* rt = go->GetOrAddComponent<RectTransform>();
    rt->Set(anchor, anchor, pivot, pos, size);
    return rt;
}

engine::Text* Label(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
                    int fontSize, engine::TextAnchor align) {
    GameObject* go = GameObject::Create(name, parent);
    Rect(go, anchor, {0.5f, 0.5f}, pos, size);
    auto* t = go->AddComponent<engine::Text>();
    t->fontSize = fontSize;
    t->alignment = align;
    return t;
}

// One player's panel: portrait with the shot-clock ring round it, name, and the row of ball icons.
template <class P>
P* BuildPanel(engine::Transform* parent, const std::string& name, bool left) {
    GameObject* go = GameObject::Create(name, parent);
    const float sx = left ? 1.0f : -1.0f;
    Rect(go, {left ? 0.0f : 1.0f, 0.5f}, {left ? 0.0f : 1.0f, 0.5f}, {sx * 20.0f, 0}, {460, 96});
    auto* bg = go->AddComponent<engine::Image>();
    bg->color = kNavy;
    P* player = go->AddComponent<P>();

    GameObject* avatar = GameObject::Create("Avatar", go->transform());
    Rect(avatar, {left ? 0.0f : 1.0f, 0.5f}, {0.5f, 0.5f}, {sx * 48.0f, 0}, {72, 72});
    auto* av = avatar->AddComponent<engine::Image>();
    av->color = left ? engine::Color{0.35f, 0.62f, 0.95f, 1} : engine::Color{0.95f, 0.45f, 0.35f, 1};
    player->m_Avatar = av;

    MakeCountdownRing(avatar->transform(), 88.0f, kGold);

    player->playerName = Label(go->transform(), "Name", {left ? 0.0f : 1.0f, 0.5f}, {sx * 210.0f, 22}, {240, 36}, 26,
                               left ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleRight);

    GameObject* slots = GameObject::Create("Slots", go->transform());
    Rect(slots, {left ? 0.0f : 1.0f, 0.5f}, {left ? 0.0f : 1.0f, 0.5f}, {sx * 96.0f, -22}, {340, 36});
    auto* grid = slots->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {34, 34};
    grid->spacing = {6, 0};
    grid->startCorner = left ? engine::GridLayoutGroup::Corner::UpperLeft : engine::GridLayoutGroup::Corner::UpperRight;
    player->m_SlotsRoot = slots->transform();
    return player;
}

template <class Menu, class First, class Second>
GameObject* BuildTopMenu(engine::Transform* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->GetOrAddComponent<RectTransform>();
    rt->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, -8}, {0, 110});
    Menu* menu = go->AddComponent<Menu>();
    menu->m_Player1 = BuildPanel<First>(go->transform(), "Player1", true);
    menu->m_Player2 = BuildPanel<Second>(go->transform(), "Player2", false);
    menu->m_Chip = Label(go->transform(), "Chip", {0.5f, 0.5f}, {0, 0}, {200, 48}, 32, engine::TextAnchor::MiddleCenter);
    menu->m_Chip.Get()->color = kGold;
    menu->SetChipPrize(0);

    GameObject* restart = GameObject::Create("Restart", go->transform());
    // Below the message line, which names the winner.
    Rect(restart, {0.5f, 0.0f}, {0.5f, 1.0f}, {0, -80}, {220, 64});
    restart->AddComponent<engine::Image>()->color = kNavy;
    auto* button = restart->AddComponent<engine::Button>();
    engine::Text* caption = Label(restart->transform(), "Caption", {0.5f, 0.5f}, {0, 0}, {220, 64}, 28,
                                  engine::TextAnchor::MiddleCenter);
    caption->SetText(OrvLocalizationConfiguration::GetValue(TextId::LabelRestart));
    button->onClick.Add(restart, [] { engine::SceneManager::LoadScene(kBattleScene); });
    // The winner's name stays under the button once the message line has moved on.
    engine::Text* result = Label(restart->transform(), "Result", {0.5f, 0.0f}, {0, -30}, {600, 44}, 30,
                                 engine::TextAnchor::MiddleCenter);
    result->color = kGold;
    restart->SetActive(false);
    menu->m_Restart = button;
    menu->m_Result = result;
    return go;
}

}  // namespace

void TopMenuStandard::RegisterTemplates() {
    BasePlayer::RegisterSlotTemplate();
    engine::Resources::Register(kStandardTemplate, [](engine::Transform* parent) {
        return BuildTopMenu<TopMenuStandard, BasePlayer, BasePlayer>(parent, "TopMenuStandard");
    });
    engine::Resources::Register(kMultipleAITemplate, [](engine::Transform* parent) {
        return BuildTopMenu<TopMenuMultiple, BasePlayer, AIPlayer>(parent, "TopMenuMultipleAI");
    });
    engine::Resources::Register(kSelfPlayTemplate, [](engine::Transform* parent) {
        return BuildTopMenu<TopMenuMultiple, AIPlayer, AIPlayer>(parent, "TopMenuSelfPlay");
    });
}

int TopMenuStandard::ChipPrize() const {
    const engine::Text* t = m_Chip.Get();
    return t ? std::atoi(t->text().c_str()) : 0;
}

void TopMenuStandard::SetChipPrize(int chips) {
    if (engine::Text* t = m_Chip.Get()) t->SetText(std::to_string(chips));
}

std::vector<IPlayer*> TopMenuStandard::GetPlayers() {
    return {static_cast<IPlayer*>(m_Player1.Get()), static_cast<IPlayer*>(m_Player2.Get())};
}

void TopMenuStandard::Awake() { PoolRulesBase::onGameOver.Add(this, &TopMenuStandard::OnGameOver); }

void TopMenuStandard::OnDestroy() { PoolRulesBase::onGameOver.Remove(this, &TopMenuStandard::OnGameOver); }

void TopMenuStandard::OnGameOver(IPlayer* winner) {
    if (engine::Button* b = m_Restart.Get()) b->gameObject()->SetActive(true);
    const auto* player = dynamic_cast<const BasePlayer*>(winner);
    if (engine::Text* t = m_Result.Get())
        t->SetText(player ? OrvLocalizationConfiguration::GetFormatValue(TextId::LabelWinner, {player->WrappedName()}) : "");
}

}  // namespace game
