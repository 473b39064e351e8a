#pragma once
// The real battle scene with eight-ball rules, headless, and helpers to set a position up.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Transform.h"
#include "game/ai/AIPlayer.h"
#include "game/core/TableGeometry.h"
#include "game/rules/BasePlayer.h"
#include "game/rules/BattleHooks.h"
#include "game/rules/PoolRulesStandard.h"
#include "game/sim/BattleDriver.h"
#include "game/table/GameManager.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"
#include "tests/support/HeadlessWorld.h"

namespace testsupport {

class EightBallTable {
public:
    // `beforeBuild` runs in the battle's world before its scene is built (the opponent's settings).
    explicit EightBallTable(game::GameType type = game::GameType::Standard, uint64_t seed = 7,
                            std::function<void()> beforeBuild = {})
        : driver(Setup(type, seed, this, std::move(beforeBuild))), hw(driver.world(), driver.dt()) {}

    game::PoolRulesStandard* rules() const { return dynamic_cast<game::PoolRulesStandard*>(driver.rules()); }
    game::Pools* pools() const { return driver.pools(); }
    game::BasePlayer* player(int i) const { return rules()->Players()[static_cast<size_t>(i)]; }

    // Only the cue ball and the given object balls stay, each at rest at (x, z).
    struct Spot {
        int id;
        float x, z;
    };
    void Layout(const std::vector<Spot>& spots) {
        driver.HideObjectBalls();
        for (const Spot& s : spots) driver.Place(s.id, s.x, s.z);
        hw.Step();
    }
    // Balls on a row across the middle of the table, out of each other's way.
    void LayoutIds(const std::vector<int>& ids) {
        std::vector<Spot> spots;
        float x = 0.5f;
        for (int id : ids) {
            spots.push_back({id, x, 1.5f});
            x += 0.4f;
        }
        Layout(spots);
    }
    // Sets the position: turn number, player 0 to shoot, both groups (their lists filled).
    void Position(int turn, game::BallType g0, game::BallType g1) {
        rules()->SetTurn(turn);
        rules()->SetCurPlayerIndex(0);
        player(0)->SetTargetBallType(g0);
        player(1)->SetTargetBallType(g1);
        player(0)->UpdateBallIcon();
        player(1)->UpdateBallIcon();
        rules()->SetState(game::GlobalState::IDLE);
        messages.clear();
    }

    TempDataDir data;
    std::vector<std::string> messages;  // every message the battle showed, from its first frame on
    game::BattleDriver driver;
    HeadlessWorld hw;

private:
    static game::BattleDriver::Options Setup(game::GameType type, uint64_t seed, EightBallTable* self,
                                             std::function<void()> beforeBuild) {
        game::BattleDriver::Options o;
        o.type = type;
        o.seed = seed;
        o.beforeBuild = [self, beforeBuild = std::move(beforeBuild)] {
            game::BattleHooks::showMessage->Add(self, 1, [self](const std::string& m) { self->messages.push_back(m); });
            if (beforeBuild) beforeBuild();
        };
        return o;
    }
};

}  // namespace testsupport
