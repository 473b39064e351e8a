#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Handle.h"
#include "game/core/GameTypes.h"
#include "game/rules/IPlayer.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

class PoolBall;

// One player of an eight-ball game, living on its panel of the top menu: its group, the balls of
// that group still to pot (icons in the slot row), its combo and its shot-clock ring.
class BasePlayer : public engine::Component, public IPlayer {
public:
    engine::Handle<engine::Image> m_Avatar;
    engine::Handle<engine::Text> playerName;
    engine::Handle<engine::Transform> m_SlotsRoot;
    // The share of the shot clock left, each time it changes: the HUD's ring listens.
    engine::Delegate1Args<float> onCountdown;

    int playerID() const override { return m_PlayerID; }
    void SetPlayerID(int id) override { m_PlayerID = id; }
    virtual BallType TargetBallType() const { return m_TargetBallType; }
    virtual void SetTargetBallType(BallType t) { m_TargetBallType = t; }

    void Awake() override;
    virtual void Begin() {}
    virtual void End() {}
    virtual void PlayerUpdate() {}

    const std::vector<engine::Handle<PoolBall>>& BallsList() const { return m_TargetBalls; }
    int combo() const { return m_Combo; }
    void SetCombo(int combo);

    // Drops potted balls from the list (and their icons); refills it from the group when empty.
    void UpdateBallIcon();
    // The template of one ball icon in the slot row.
    static constexpr const char* kSlotTemplate = "UI/BattleScene/Slot";
    static void RegisterSlotTemplate();
    // The shot clock's share left, 0..1, shown on the ring.
    void Countdown(float fraction);
    float countdownValue() const { return m_CountdownValue; }

    // The name a computer opponent brings from the ladder; empty when it has none.
    virtual std::string LadderName() const { return {}; }
    // The baked picture of that opponent's portrait; empty when it has none.
    virtual std::string PortraitArt() const { return {}; }
    // The display name: label and object name.
    void SetDisplayName(const std::string& name);
    // Shows the portrait picture in the avatar (kept as it is when the picture is not baked).
    void SetPortrait(const std::string& art);
    const std::string& displayName() const;
    // The name as the messages quote it: "' " + name + " '".
    std::string WrappedName() const;

protected:
    void AddBalls(int minId, int maxId);
    void AddIcon(int id);

    BallType m_TargetBallType = BallType::NONE;
    std::vector<engine::Handle<PoolBall>> m_TargetBalls;
    int m_Combo = 0;
    int m_PlayerID = 0;
    float m_CountdownValue = 0;
};

}  // namespace game
