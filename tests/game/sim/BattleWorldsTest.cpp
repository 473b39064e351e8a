// Two battle worlds alive in one process, stepped alternately frame by frame, each end exactly
// where it ends alone: nothing of one battle (clock, random numbers, physics step, events, hooks,
// the table's singletons) leaks into the other.
#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/ai/AIPlayer.h"
#include "game/rules/PoolRulesBase.h"
#include "game/sim/BattleDriver.h"
#include "game/sim/SelfPlay.h"
#include "game/config/OrvLocalizationConfiguration.h"
#include "game/config/TextIds.h"
#include "game/control/PoolCue.h"
#include "game/control/ShotParams.h"
#include "game/table/GameManager.h"
#include "game/table/PoolBall.h"
#include "game/table/Pools.h"
#include "game/table/WhiteBall.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using game::BattleDriver;

// Computer against computer on the eight-ball table: the computer breaks and plays on by itself.
BattleDriver::Options SelfPlayTable(uint64_t seed, float degree) {
    BattleDriver::Options o;
    o.type = game::GameType::Standard;
    o.seed = seed;
    o.mode = game::SelfPlayMode();
    o.beforeBuild = [degree] { game::AIPlayer::degreeOffset = degree; };
    return o;
}

// Where a battle stands, with positions as bits so that equal means bit for bit.
struct Outcome {
    std::vector<uint32_t> bits;
    std::vector<int> states;
    int turn = 0;
    int shots = 0;
};

struct Battle {
    explicit Battle(uint64_t seed, float degree) : driver(SelfPlayTable(seed, degree)) {
        driver.In([this] { game::PoolRulesBase::onFireBall.Add(this, [this] { ++shots; }); });
    }
    Outcome Read() {
        Outcome o;
        for (const auto& b : driver.Balls()) {
            for (float v : {b.position.x, b.position.y, b.position.z}) o.bits.push_back(std::bit_cast<uint32_t>(v));
            o.states.push_back(static_cast<int>(b.state));
        }
        o.turn = driver.rules()->turn();
        o.shots = shots;
        return o;
    }
    BattleDriver driver;
    int shots = 0;
};

void ExpectSame(const Outcome& together, const Outcome& alone, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(together.turn, alone.turn);
    EXPECT_EQ(together.shots, alone.shots);
    EXPECT_EQ(together.states, alone.states);
    ASSERT_EQ(together.bits.size(), alone.bits.size());
    for (size_t i = 0; i < alone.bits.size(); ++i)
        EXPECT_EQ(together.bits[i], alone.bits[i]) << "ball " << i / 3 << " axis " << i % 3;
}

constexpr int kFrames = 2100;  // 35 s: the break and a few more shots

Outcome Alone(uint64_t seed, float degree) {
    Battle b(seed, degree);
    b.driver.Step(kFrames);
    return b.Read();
}

TEST(BattleWorlds, TwoBattlesSteppedInTurnEachEndAsAlone) {
    testsupport::TempDataDir data;
    struct Case {
        const char* name;
        uint64_t seedA, seedB;
        float degreeA, degreeB;
    };
    for (const Case& c : {Case{"the same break with the same seed in both", 7, 7, 0.0f, 0.0f},
                          Case{"a different game in each", 1, 2, 0.0f, 10.0f}}) {
        SCOPED_TRACE(c.name);
        const Outcome aloneA = Alone(c.seedA, c.degreeA);
        const Outcome aloneB = Alone(c.seedB, c.degreeB);
        ASSERT_GE(aloneA.shots, 2) << "the battle went past its break";
        ASSERT_GE(aloneB.shots, 2);

        Battle a(c.seedA, c.degreeA), b(c.seedB, c.degreeB);
        for (int f = 0; f < kFrames; ++f) {
            a.driver.Step();
            b.driver.Step();
        }
        ExpectSame(a.Read(), aloneA, "world A");
        ExpectSame(b.Read(), aloneB, "world B");
        if (c.seedA != c.seedB) {
            EXPECT_NE(aloneA.bits, aloneB.bits) << "the two games differ, so a mix-up would show";
        }
    }
}

// The checker's way: beside a running battle, a preview world takes a copy of the table mid-battle
// and plays a shot on it to the end, between two of the battle's frames; the battle then goes on as
// if nothing had happened, and the preview gives what it gives alone. A preview world may be made
// for one shot and thrown away: what every physics world shares (Bullet's contact hook) stays up
// while any of them lives.
struct Snapshot {
    std::vector<BattleDriver::BallRecord> balls;
};

Snapshot Take(BattleDriver& d) { return {d.Balls()}; }

// The copy on the preview table and one firm shot of its cue ball at the nearest ball; what the
// table looks like once the balls rest.
Outcome PlayPreview(BattleDriver& preview, const Snapshot& s) {
    preview.HideObjectBalls();
    engine::Vector3 cueAt(0.0f), target(0.0f);
    float best = 1e9f;
    for (const auto& b : s.balls) {
        if (game::PoolBall::IsDisabled(b.state) && b.id != 0) continue;
        preview.Place(b.id, b.position.x, b.position.z);
        if (b.id == 0) cueAt = b.position;
    }
    for (const auto& b : s.balls)
        if (b.id != 0 && !game::PoolBall::IsDisabled(b.state) && engine::Magnitude(b.position - cueAt) < best) {
            best = engine::Magnitude(b.position - cueAt);
            target = b.position;
        }
    preview.ReadyToAim();
    preview.In([&] {
        game::ShotParams shot;
        shot.aimPoint = target;
        shot.strength = 0.8f;
        preview.cue()->Strike(shot);
    });
    EXPECT_TRUE(preview.RunUntilJudged(60.0f));
    Outcome o;
    for (const auto& b : preview.Balls())
        for (float v : {b.position.x, b.position.y, b.position.z}) o.bits.push_back(std::bit_cast<uint32_t>(v));
    o.turn = preview.rules()->turn();
    return o;
}

TEST(BattleWorlds, AShotPreviewedBesideABattleChangesNeitherOfThem) {
    testsupport::TempDataDir data;
    constexpr int kPreviewAt = kFrames / 3;
    const Outcome battleAlone = Alone(5, 0.0f);
    Outcome previewAlone;
    {
        Snapshot s;
        {
            Battle solo(5, 0.0f);
            solo.driver.Step(kPreviewAt);
            s = Take(solo.driver);
        }
        BattleDriver preview;
        previewAlone = PlayPreview(preview, s);
    }

    for (bool throwAway : {false, true}) {
        SCOPED_TRACE(throwAway ? "a preview world for each shot" : "one preview world beside the battle");
        Battle battle(5, 0.0f);
        auto kept = throwAway ? nullptr : std::make_unique<BattleDriver>();
        Outcome previewed;
        for (int f = 0; f < kFrames; ++f) {
            battle.driver.Step();
            if (f + 1 == kPreviewAt) {
                if (kept) {
                    previewed = PlayPreview(*kept, Take(battle.driver));
                } else {
                    BattleDriver once;
                    previewed = PlayPreview(once, Take(battle.driver));
                }
            }
        }
        ExpectSame(battle.Read(), battleAlone, "the battle");
        ExpectSame(previewed, previewAlone, "the preview");
    }
    EXPECT_NE(previewAlone.bits, Outcome{}.bits);
}

// A world that goes takes only its own: the other keeps its table, its rules and the tables it
// reads its texts from (each world loads its own).
TEST(BattleWorlds, WhenOneWorldGoesTheOtherKeepsWhatIsItsOwn) {
    testsupport::TempDataDir data;
    auto first = std::make_unique<BattleDriver>();
    BattleDriver second;
    const std::string text = second.In([] { return game::OrvLocalizationConfiguration::GetValue(game::TextId::EightBallGroupSolids); });
    ASSERT_FALSE(text.empty());
    game::Pools* table = second.pools();
    first.reset();
    second.In([&] {
        EXPECT_EQ(game::OrvLocalizationConfiguration::GetValue(game::TextId::EightBallGroupSolids), text);
        EXPECT_EQ(game::Pools::Instance(), table);
        EXPECT_NE(game::GameManager::Rules(), nullptr);
    });
    second.ReadyToAim();
    EXPECT_EQ(second.rules()->State(), game::GlobalState::IDLE);
}

}  // namespace
