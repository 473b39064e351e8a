#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "game/core/GameTypes.h"
#include "game/table/GameManager.h"
#include "game/table/PoolBall.h"

namespace game {

class PoolCue;
class PoolRulesBase;
class Pools;
class WhiteBall;

// One battle in a world of its own, headless: the real battle scene of a game type, its rules, cue
// and physics, stepped frame by frame, with the set-ups the tools and tests share and reads of the
// table. Several drivers can live in one process, beside the window's world too: each keeps its
// own clock, random numbers, table and events. Its own calls work in its world whichever world is
// current; In() runs other code there. The world is current once the driver is built, and the
// world that was current before comes back when the driver goes.
class BattleDriver {
public:
    struct Options {
        GameType type = GameType::Free;
        // Seeds the world's random numbers; without it the world starts from the process's
        // generator (see engine::Random).
        std::optional<uint64_t> seed;
        float dt = 1.0f / 60.0f;
        // Runs in the new world before the scene is built (the opponent's settings, say).
        std::function<void()> beforeBuild;
        // What the type builds in this world, in place of the registered mode.
        std::optional<GameManager::ModeEntry> mode;
    };

    // Builds the battle scene and steps one frame, so that everything has started: balls racked,
    // turn 1 begun.
    explicit BattleDriver(Options options);
    BattleDriver();
    ~BattleDriver();
    BattleDriver(const BattleDriver&) = delete;
    BattleDriver& operator=(const BattleDriver&) = delete;

    engine::World& world() { return *m_world; }
    float dt() const { return m_dt; }
    // Runs `fn` with this driver's world current and returns what it returns.
    template <class Fn>
    decltype(auto) In(Fn&& fn) {
        engine::WorldScope scope(*m_world);
        return std::forward<Fn>(fn)();
    }

    Pools* pools() const;
    PoolRulesBase* rules() const;
    WhiteBall* cueBall() const;
    PoolCue* cue() const;
    // The table, the rules, the cue and the cue ball are all there.
    bool Built() const;

    // Hides every standard ball except the cue ball.
    void HideObjectBalls();
    // Puts a ball at (x, z) in world units, at rest on the bed (shown again if it was hidden).
    void Place(int id, float x, float z);
    // A turn past the break (so no break rules), aiming, with the table settled.
    void ReadyToAim(int turn = 2);

    void Step(int frames = 1);
    // Steps until `done` holds (asked in this world, before every frame) or `maxFrames` have run;
    // true when it held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);
    // Until no ball rolls any more (the rules left ROLLING), or the time runs out.
    bool RunUntilRest(float maxSeconds = 60.0f);
    // Until the shot has been judged: the next turn has begun or the game is over.
    bool RunUntilJudged(float maxSeconds = 60.0f);

    // The world's scaled time.
    float time() const;

    struct BallRecord {
        int id;
        engine::Vector3 position;
        PoolBall::State state;
    };
    // Every standard ball, by id.
    std::vector<BallRecord> Balls() const;

private:
    float m_dt;
    std::unique_ptr<engine::World> m_world;
};

}  // namespace game
