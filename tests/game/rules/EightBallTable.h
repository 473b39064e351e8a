#pragma once
// The real battle scene with eight-ball rules, headless, and helpers to set a position up.
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/ai/AIPlayer.h"
#include "game/rules/BasePlayer.h"
#include "game/rules/BattleHooks.h"
#include "game/rules/PoolRulesStandard.h"
#include "game/scenes/GameScenes.h"
#include "game/table/GameManager.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"
#include "game/core/TableGeometry.h"
#include "tests/support/HeadlessWorld.h"

namespace testsupport {

class EightBallTable {
public:
    explicit EightBallTable(game::GameType type = game::GameType::Standard, uint64_t seed = 7) {
        engine::Random::InitState(seed);
        game::SetSceneVisuals(false);
        game::RegisterScenes();
        game::GameManager::GType = type;
        hw.LoadScene(game::kBattleScene);
        game::BattleHooks::showMessage = [this](const std::string& m) { messages.push_back(m); };
        hw.Step();
    }
    ~EightBallTable() { game::BattleHooks::ClearAll(); }

    game::PoolRulesStandard* rules() const { return dynamic_cast<game::PoolRulesStandard*>(game::GameManager::Rules()); }
    game::Pools* pools() const { return game::Pools::Instance(); }
    game::BasePlayer* player(int i) const { return rules()->Players()[static_cast<size_t>(i)]; }

    // Only the cue ball and the given object balls stay, each at rest at (x, z).
    struct Spot {
        int id;
        float x, z;
    };
    void Layout(const std::vector<Spot>& spots) {
        for (game::PoolBall* b : pools()->BallsArray())
            if (b && b->GetBallID() != 0) b->Hide();
        for (const Spot& s : spots) {
            game::PoolBall* b = pools()->Ball(s.id);
            if (b->BallState() == game::PoolBall::State::HIDE) b->Display();
            b->ResetState({s.x, game::TableGeometry::BallRadius, s.z}, b->transform()->rotation());
        }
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
    HeadlessWorld hw;
    std::vector<std::string> messages;
};

}  // namespace testsupport
