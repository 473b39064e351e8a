// Computer against computer through the real rules, cue and physics: a run's shares add up to the
// whole run, and the same seed plays the same games.
#include <gtest/gtest.h>

#include "game/sim/SelfPlay.h"
#include "tests/support/HeadlessWorld.h"

using engine::Json;

namespace {

Json WithoutWall(Json j) {
    j.erase("wall_seconds");
    return j;
}

TEST(SelfPlay, SharesOfARunAddUpToTheWholeRun) {
    testsupport::TempDataDir data;
    game::SelfPlayOptions o;
    o.games = 2;
    o.seed = 5;
    o.degree = 0;
    const Json whole = game::RunSelfPlay(o);
    EXPECT_EQ(whole["games"], 2);
    EXPECT_LE(whole["finished"].get<int>(), 2);
    EXPECT_GT(whole["shots"].get<int>(), 2) << "a game has more than its break";
    EXPECT_LE(whole["ai_pots"].get<int>(), whole["ai_attempts"].get<int>());
    EXPECT_GT(whole["ai_attempts"].get<int>(), 0);
    EXPECT_LE(whole["pots"].get<int>(), 2 * 15);

    std::vector<Json> parts;
    for (int k = 0; k < 2; ++k) {
        game::SelfPlayOptions share = o;
        share.firstGame = k;
        share.stride = 2;
        parts.push_back(game::RunSelfPlay(share));
        EXPECT_EQ(parts.back()["games"], 1);
    }
    EXPECT_EQ(WithoutWall(game::MergeSelfPlay(parts, 0.0)).dump(), WithoutWall(whole).dump());
}

}  // namespace
