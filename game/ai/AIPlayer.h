#pragma once
#include <memory>
#include <optional>

#include "engine/core/WorldLocal.h"

#include "game/ai/AICollector.h"
#include "game/ai/AIDecider.h"
#include "game/ai/AIExecutor.h"
#include "game/config/BattleInfo.h"
#include "game/rules/BasePlayer.h"

namespace game {

enum class AIDifficulty { VeryLow = 30, Low = 50, Medium = 70 };

// The computer opponent: decides its whole shot when its turn begins and acts it out through the
// same cue and slider calls as a person.
class AIPlayer : public BasePlayer {
public:
    // The current battle's opponent settings, written by the launcher before the battle loads;
    // each world holds its own, so a battle run beside another plays with settings of its own.
    static inline engine::WorldLocal<AIDifficulty> difficulty{AIDifficulty::Medium};
    static inline engine::WorldLocal<float> degreeOffset{10.0f};
    static inline engine::WorldLocal<bool> canReboundHit{true};
    static inline engine::WorldLocal<bool> canReboundPocket{true};
    static inline engine::WorldLocal<std::optional<BattleInfo>> curBattleInfo;
    // The current world's back to the defaults.
    static void ResetSettings();
    // The ladder's opponent for the current world's next battle, set as the ladder sets it: its
    // row (name, prize, fee), its shot choice, and its aim error: the row's `degree`, except for
    // the first three opponents, who draw 0.02, 0.03 or 0.04.
    static void UseOpponent(const BattleInfo& opponent);
    // The row of "Cfg/Battle" with this id, if there is one.
    static std::optional<BattleInfo> FindOpponent(int id);

    float m_Deviation = 0;

    bool IsComputer() const override { return true; }
    std::string LadderName() const override;
    std::string PortraitArt() const override;
    void Awake() override;
    void Begin() override;
    void End() override {}
    void PlayerUpdate() override;

    AICollector* collector() { return m_Collector.get(); }
    AIDecider* decider() { return m_Decider.get(); }
    AIExecutor* executor() { return m_Executor.get(); }
    // The decision of the current turn (the act may still be running).
    const DecidedMessage& lastDecision() const { return m_Executor->msg; }

private:
    std::unique_ptr<AIExecutor> m_Executor;
    std::unique_ptr<AICollector> m_Collector;
    std::unique_ptr<AIDecider> m_Decider;
};

}  // namespace game
