// Hooks with several listeners in a defined order, and chains of steps that hand on with `next`.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/HookList.h"

using engine::HookList;
using engine::StepChain;

namespace {

TEST(HookList, CallsByOrderThenByArrivalAndRemovesByKey) {
    std::vector<std::string> log;
    HookList<const std::string&> show;
    int hud = 0, logFile = 0, test = 0;
    show.Add(&test, 5, [&](const std::string& m) { log.push_back("test:" + m); });
    show.Add(&hud, 0, [&](const std::string& m) { log.push_back("hud:" + m); });
    show.Add(&logFile, 5, [&](const std::string& m) { log.push_back("log:" + m); });
    ASSERT_TRUE(show);
    show("a");
    EXPECT_EQ(log, (std::vector<std::string>{"hud:a", "test:a", "log:a"}));

    // A key holds one listener: adding again replaces it (and takes the new order).
    log.clear();
    show.Add(&hud, 9, [&](const std::string& m) { log.push_back("hud2:" + m); });
    EXPECT_EQ(show.Count(), 3u);
    show.Remove(&test);
    show("b");
    EXPECT_EQ(log, (std::vector<std::string>{"log:b", "hud2:b"}));

    show.Remove(&hud);
    show.Remove(&logFile);
    show.Remove(&logFile);  // harmless
    EXPECT_FALSE(show);
    show("c");  // nobody listens: nothing happens
    EXPECT_EQ(log.size(), 2u);
}

TEST(HookList, ChangesDuringARunAffectOnlyWhatIsNotReachedYet) {
    std::vector<int> log;
    HookList<> hooks;
    int a = 0, b = 0, late = 0;
    hooks.Add(&a, 0, [&] {
        log.push_back(1);
        hooks.Remove(&b);  // not reached yet: skipped
        if (!hooks.Has(&late)) hooks.Add(&late, 10, [&] { log.push_back(3); });  // waits for the next run
    });
    hooks.Add(&b, 1, [&] { log.push_back(2); });
    hooks();
    EXPECT_EQ(log, (std::vector<int>{1}));
    hooks();
    EXPECT_EQ(log, (std::vector<int>{1, 1, 3}));
}

// Post-game steps registered out of order; the advert finishes later, as a real one would.
TEST(StepChain, RunsStepsInOrderEachHandingOnWithNext) {
    std::vector<std::string> log;
    StepChain<> chain;
    std::function<void()> advertDone;
    int advert = 0, reward = 0, result = 0;
    chain.Add(&result, 300, [&](std::function<void()> next) {
        log.push_back("result");
        next();
    });
    chain.Add(&advert, 100, [&](std::function<void()> next) {
        log.push_back("advert");
        advertDone = next;
    });
    chain.Add(&reward, 200, [&](std::function<void()> next) {
        log.push_back("reward");
        next();
        next();  // a second call does nothing more
    });
    chain.Run([&] { log.push_back("done"); });
    EXPECT_EQ(log, (std::vector<std::string>{"advert"})) << "the chain waits for the advert";
    chain.Remove(&result);  // gone before its turn: skipped
    ASSERT_TRUE(advertDone);
    advertDone();
    advertDone();
    EXPECT_EQ(log, (std::vector<std::string>{"advert", "reward", "done"}));
}

TEST(StepChain, EmptyChainFinishesAtOnceAndAStepMayStopIt) {
    StepChain<int> chain;
    int finished = 0;
    chain.Run(7, [&] { ++finished; });
    EXPECT_EQ(finished, 1);
    int seen = 0, key = 0;
    chain.Add(&key, 0, [&](int winner, std::function<void()>) { seen = winner; });  // never hands on
    chain.Run(4, [&] { ++finished; });
    EXPECT_EQ(seen, 4);
    EXPECT_EQ(finished, 1);
}

}  // namespace
