#pragma once
// The real battle scene with a mission level of our own, headless, and helpers to play it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/config/LevelData.h"
#include "game/control/PoolCue.h"
#include "game/control/ShotParams.h"
#include "game/core/TableGeometry.h"
#include "game/rules/MissionPlayer.h"
#include "game/rules/PoolRulesMission.h"
#include "game/rules/TableReport.h"
#include "game/sim/BattleDriver.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"
#include "game/table/WhiteBall.h"
#include "tests/support/HeadlessWorld.h"

namespace testsupport {

// A level built in code: its balls (id, kind, x, z in world units), the cue ball, the stored shot
// count (the budget is one less) and the marked pockets.
struct LevelLayout {
    struct Ball {
        int id;
        game::BallType type;
        float x, z;
    };
    std::string name = "1-1";
    int storedShots = 6;
    std::vector<Ball> balls;
    float cueX = 0, cueZ = 0;
    int punishment = 0, reward = 0, blocked = 0;
    bool specificPocket = false;

    std::shared_ptr<game::LevelData> Make() const {
        auto level = std::make_shared<game::LevelData>();
        level->FileName = name;
        level->SetShotCount(storedShots);
        level->SetStartPunishmentPocket(punishment);
        level->SetStartRewardPocket(reward);
        level->SetBlockPockets(blocked);
        level->SetSpecificPocket(specificPocket);
        level->cueBallData().Position = {cueX, 0, cueZ};
        for (const Ball& b : balls) level->ballDatas().emplace_back(b.id, engine::Vector3(b.x, 0, b.z), game::LevelData::Rect{}, b.type);
        return level;
    }
};

class MissionTable {
public:
    explicit MissionTable(const LevelLayout& layout, uint64_t seed = 7) : level(layout.Make()), driver(Setup(level, seed)), hw(driver.world(), driver.dt()) {}

    game::PoolRulesMission* rules() const { return dynamic_cast<game::PoolRulesMission*>(driver.rules()); }
    game::MissionPlayer* player() const { return rules() ? rules()->player() : nullptr; }
    game::Pools* pools() const { return driver.pools(); }
    game::PoolBall* ball(int id) const {
        auto& custom = pools()->CustomBalls();
        auto it = custom.find(id);
        return it == custom.end() ? nullptr : it->second.Get();
    }

    // Strikes the cue ball at a world point on the table (x, z) as a player's shot does.
    void ShootAt(float x, float z, float strength, engine::Vector2 spin = {0, 0}) {
        driver.In([&] {
            game::ShotParams shot;
            shot.aimPoint = engine::Vector3(x, game::TableGeometry::BallRadius, z);
            shot.strength = strength;
            shot.spin = spin;
            driver.cue()->Strike(shot);
        });
    }
    // Shoots and steps until the shot is judged (the next turn begun or the game over).
    bool Play(float x, float z, float strength, engine::Vector2 spin = {0, 0}) {
        ShootAt(x, z, strength, spin);
        return driver.RunUntilJudged(30.0f);
    }

    // A shot told the rules as the table tells them: the strike, then pots in the given order (ids;
    // 0 is the cue ball), then the judgement once the balls rest.
    void Fire() {
        driver.In([&] { game::TableReport::Raise(game::TableReport::Type::BallFired, pools()->CueBall()); });
    }
    void Pot(int id, int pocket) {
        driver.In([&] {
            game::PoolBall* b = id == 0 ? static_cast<game::PoolBall*>(pools()->CueBall()) : ball(id);
            game::TableReport::Raise(game::TableReport::Type::PotBall, b, pocket);
        });
    }
    bool Judge() { return driver.RunUntilJudged(30.0f); }
    bool Shot(const std::vector<std::pair<int, int>>& pots) {
        Fire();
        for (const auto& [id, pocket] : pots) Pot(id, pocket);
        return Judge();
    }

    TempDataDir data;  // before the driver: the battle reads and writes here
    std::shared_ptr<game::LevelData> level;
    game::BattleDriver driver;
    HeadlessWorld hw;

private:
    static game::BattleDriver::Options Setup(const std::shared_ptr<game::LevelData>& level, uint64_t seed) {
        game::BattleDriver::Options o;
        o.type = game::GameType::Mission;
        o.seed = seed;
        o.beforeBuild = [level] { game::PoolRulesMission::PinLevel(level); };
        return o;
    }
};

}  // namespace testsupport
