/*
 * Keeps one player's share of the table: the group, the balls of it still to pot and their icons,
 * plus the combo, name, portrait and countdown. UpdateBallIcon drives the group part: it prunes
 * potted balls and, once the list is empty, fills it again through AddBalls, which adds an icon
 * per ball through AddIcon. The ball list and the icon row are tied only by ball id, which is the
 * icon's object name. Missing labels, images or slots are skipped, so the game state works without
 * a HUD.
 */
#include "game/rules/BasePlayer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/OrvLocalizationConfiguration.h"
#include "game/config/TextIds.h"
#include "game/rules/BattleHooks.h"
#include "game/storage/GameStatistics.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"

namespace game {

void BasePlayer::Awake() { m_PlayerID = static_cast<int>(GetInstanceID()); }

void BasePlayer::SetCombo(int combo) {
    m_Combo = combo;
    GameStatistics::MarkMaxCombo(combo);
}

void BasePlayer::SetDisplayName(const std::string& name) {
    gameObject()->SetName(name);
    if (engine::Text* t = playerName.Get()) t->SetText(name);
}

void BasePlayer::SetPortrait(const std::string& art) {
    engine::Image* avatar = m_Avatar.Get();
    if (!avatar || art.empty()) return;
    if (auto sprite = engine::Sprite::Find(art)) {
        avatar->sprite = sprite;
        avatar->color = engine::Colors::white;
    }
}

// The game object's name is the stored copy, so the name can be read even when no label is
// attached.
const std::string& BasePlayer::displayName() const { return gameObject()->name(); }

std::string BasePlayer::WrappedName() const { return "' " + displayName() + " '"; }

void BasePlayer::Countdown(float fraction) {
    // Stored before the event, so a listener that reads countdownValue() gets the new share.
    m_CountdownValue = fraction;
    onCountdown.Invoke(fraction);
}

void BasePlayer::AddBalls(int minId, int maxId) {
    Pools* pools = Pools::Instance();
    if (!pools) return;
    // Only balls still on the table: a refill after the group is cleared must not bring back potted ones.
    for (int id = minId; id <= maxId; ++id)
        if (PoolBall* b = pools->Ball(id); b && b->BallState() != PoolBall::State::POTTED &&
                                           b->BallState() != PoolBall::State::HIDE) {
            // Tracked even when AddIcon finds no slot row: the list, not the icons, decides what
            // is left to pot.
            m_TargetBalls.emplace_back(b);
            AddIcon(id);
        }
}

// The ball's icon joins the slot row, named by the ball's id so that its pot can find it.
void BasePlayer::AddIcon(int id) {
    engine::Transform* slots = m_SlotsRoot.Get();
    if (!slots) return;
    engine::GameObject* icon = engine::Resources::Instantiate(kSlotTemplate, slots);
    if (!icon) return;
    icon->SetName(std::to_string(id));
    if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = engine::Sprite::Find("BallsIcon/" + std::to_string(id));
}

void BasePlayer::RegisterSlotTemplate() {
    // AddIcon instantiates by this key, so the template has to be registered before a group is
    // dealt; the sprite is set there, per ball.
    engine::Resources::Register(kSlotTemplate, [](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("Slot", parent);
        go->AddComponent<engine::RectTransform>()->Set({0, 1}, {0, 1}, {0, 1}, {0, 0}, {32, 32});
        go->AddComponent<engine::Image>();
        return go;
    });
}

void BasePlayer::UpdateBallIcon() {
    if (m_TargetBallType == BallType::NONE) return;
    if (!m_TargetBalls.empty()) {
        auto potted = [](const engine::Handle<PoolBall>& h) {
            const PoolBall* b = h.Get();
            return !b || b->BallState() == PoolBall::State::POTTED;
        };
        // Icons go first, as they are found by the ids of balls that the erase below drops from
        // the list.
        for (const auto& h : m_TargetBalls) {
            const PoolBall* b = h.Get();
            if (!b || b->BallState() != PoolBall::State::POTTED) continue;
            if (engine::Transform* slots = m_SlotsRoot.Get())
                if (engine::Transform* icon = slots->Find(std::to_string(b->GetBallID()))) {
                    icon->gameObject()->SetActive(false);  // out of the row now; gone at the frame's end
                    engine::Destroy(icon->gameObject());
                }
        }
        m_TargetBalls.erase(std::remove_if(m_TargetBalls.begin(), m_TargetBalls.end(), potted), m_TargetBalls.end());
        // With solids 1 to 7, potting the 3 leaves six balls and returns below; potting the last
        // one turns the group to BLACK, and the switch then adds the 8 without a message.
        if (m_TargetBalls.empty() && m_TargetBallType != BallType::BLACK) m_TargetBallType = BallType::BLACK;
        if (!m_TargetBalls.empty()) return;
    }
    int text = 0;
    switch (m_TargetBallType) {
        case BallType::BLACK: AddBalls(8, 8); break;
        case BallType::SOLID: AddBalls(1, 7); text = TextId::EightBallGroupSolids; break;
        case BallType::STRIPE: AddBalls(9, 15); text = TextId::EightBallGroupStripes; break;
        default: break;
    }
    if (text && !IsComputer() && BattleHooks::showMessage)
        BattleHooks::showMessage(OrvLocalizationConfiguration::GetFormatValue(text, {WrappedName()}));
}

}  // namespace game
