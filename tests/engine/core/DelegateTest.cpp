/*
 * Checks how delegates add, remove and call their handlers, including changes made while a call is
 * under way. Handlers append to a local log or raise a counter, and the expected values show which
 * ones ran and, for the logs, in what order. A handler is identified by an object's address, alone
 * for a lambda or together with the method for a member function.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Delegate.h"

using engine::Delegate0Args;
using engine::Delegate1Args;

namespace {

// Each entry tells who was called and with what: id 2 on turn 1 logs 2 * 100 + 1 = 201 through
// OnTurn, or -201 through OnOther.
struct Listener {
    std::vector<int>* log;
    int id;
    void OnTurn(int t) { log->push_back(id * 100 + t); }
    void OnOther(int t) { log->push_back(-(id * 100 + t)); }
};

TEST(Delegate, AddAndRemoveByHandlerIdentity) {
    std::vector<int> log;
    Listener a{&log, 1}, b{&log, 2};
    Delegate1Args<int> onNewTurn;
    onNewTurn.Add(&a, &Listener::OnTurn);
    onNewTurn.Add(&b, &Listener::OnTurn);
    onNewTurn.Add(&a, &Listener::OnOther);
    onNewTurn.Invoke(1);
    onNewTurn.Remove(&a, &Listener::OnTurn);  // only that pair goes
    onNewTurn.Invoke(2);
    onNewTurn.Remove(&a, &Listener::OnTurn);  // removing again is harmless
    EXPECT_EQ(log, (std::vector<int>{101, 201, -101, 202, -102}));
}

TEST(Delegate, ChangesDuringADispatchAffectOnlyLaterDispatches) {
    std::vector<std::string> log;
    Delegate0Args ev;
    int keyB = 0, keyLate = 0;
    ev.Add(&log, [&] {
        log.push_back("a");
        ev.Remove(&keyB);                                    // not reached yet: skipped now
        ev.Add(&keyLate, [&] { log.push_back("late"); });  // added now: called next time
    });
    ev.Add(&keyB, [&] { log.push_back("b"); });
    ev.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    // With the first handler gone too, the second Invoke reaches just the one added during the
    // first, which leaves a count of 1.
    ev.Remove(&log);
    ev.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "late"}));
    EXPECT_EQ(ev.Count(), 1u);
}

TEST(Delegate, AHandlerMayRemoveItselfWhileRunning) {
    int calls = 0;
    Delegate0Args ev;
    ev.Add(&calls, [&] {
        ++calls;
        ev.Remove(&calls);
    });
    ev.Invoke();
    ev.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(ev.Empty());
}

}  // namespace
