// Several worlds in one process: each has its own per-world values, clock and random numbers;
// which world is current follows scopes, frames and destruction; objects and their hooks stay in
// their own world.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"

using namespace engine;

namespace {

// The value in braces is what every new world starts with, whatever other worlds have stored
// since.
WorldLocal<int> g_counter{5};
WorldLocal<Delegate0Args> g_event;

TEST(Worlds, EachWorldHasItsOwnValueStartingFromTheInitialOne) {
    World* none = nullptr;
    {
        // A scope over a null pointer means that no world is current, and writes then go to a
        // separate copy.
        WorldScope outside(none);
        g_counter = 1;  // the copy outside any world
    }
    auto a = std::make_unique<World>();
    // The new world reads 5 and not the 1 stored outside, so it starts from the initial value and
    // not from the outer copy.
    EXPECT_EQ(*g_counter, 5);
    g_counter = 10;
    int heardA = 0, heardB = 0;
    g_event.Add(&heardA, [&] { ++heardA; });
    auto b = std::make_unique<World>();
    EXPECT_EQ(*g_counter, 5);
    g_counter = 20;
    g_event.Add(&heardB, [&] { ++heardB; });
    g_event.Invoke();
    EXPECT_EQ(heardA, 0) << "world A's listener does not hear world B's event";
    EXPECT_EQ(heardB, 1);
    // This reads world a's value while b stays current.
    EXPECT_EQ(g_counter.In(*a), 10);
    {
        WorldScope useA(*a);
        EXPECT_EQ(*g_counter, 10);
        g_event.Invoke();
        EXPECT_EQ(heardA, 1);
    }
    EXPECT_EQ(*g_counter, 20);
    {
        WorldScope outside(none);
        EXPECT_EQ(*g_counter, 1);
    }
    // A world made after another is freed starts afresh, even at the same address.
    b.reset();
    // The allocator may hand out b's old address again. Values found by address alone would then
    // show b's 20 and its listener.
    auto c = std::make_unique<World>();
    EXPECT_EQ(*g_counter, 5);
    EXPECT_EQ(g_event.Count(), 0u);
}

TEST(Worlds, CurrentFollowsScopesFramesAndDestruction) {
    auto a = std::make_unique<World>();
    EXPECT_EQ(World::Current(), a.get()) << "a new world becomes current";
    auto b = std::make_unique<World>();
    World* seenInFrame = nullptr;
    struct Probe : Component {
        World** seen;
        void Update() override { *seen = World::Current(); }
    };
    {
        // The probe is placed in a although b is the current world, so the frame below has to
        // switch worlds by itself.
        WorldScope useA(*a);
        GameObject::Create("probe")->AddComponent<Probe>()->seen = &seenInFrame;
    }
    a->Frame(0.1f);
    EXPECT_EQ(seenInFrame, a.get()) << "a frame runs in its world";
    EXPECT_EQ(World::Current(), b.get()) << "and gives the previous world back";
    b.reset();
    EXPECT_EQ(World::Current(), a.get()) << "a world that goes hands back to the one before it";
    {
        auto c = std::make_unique<World>();
        WorldScope useC(*c);
        // The scope closes after its world is gone. That world was already current when the scope
        // opened, so going back to it blindly would leave a freed world current.
        c.reset();  // goes inside the scope
    }
    EXPECT_EQ(World::Current(), a.get());
}

TEST(Worlds, ClockAndRandomNumbersArePerWorld) {
    std::vector<int> expected;
    {
        World* none = nullptr;
        WorldScope outside(none);
        Random::InitState(99);
        // The world takes over the state of the process generator when it is made, so these five
        // numbers are what any world made right after this seed should draw.
        World solo;
        for (int i = 0; i < 5; ++i) expected.push_back(Random::Range(0, 1000));
    }
    World* none = nullptr;
    WorldScope outside(none);
    Random::InitState(99);
    World a, b;  // both start from the process generator
    std::vector<int> fromA, fromB;
    // The draws alternate on purpose. With one shared generator, a would get the first, third and
    // fifth numbers and b those between, and neither would match.
    for (int i = 0; i < 5; ++i) {
        {
            WorldScope useA(a);
            fromA.push_back(Random::Range(0, 1000));
        }
        WorldScope useB(b);
        fromB.push_back(Random::Range(0, 1000));
    }
    EXPECT_EQ(fromA, expected);
    EXPECT_EQ(fromB, expected);

    {
        WorldScope useA(a);
        // Only a is slowed down. Its two frames of 0.2 s add 0.1 s each and end at 0.2 s, while
        // b's single frame counts in full.
        Time::SetTimeScale(0.5f);
    }
    a.Frame(0.2f);
    a.Frame(0.2f);
    b.Frame(0.1f);
    {
        WorldScope useA(a);
        EXPECT_EQ(Time::frameCount(), 2);
        EXPECT_FLOAT_EQ(Time::time(), 0.2f);
    }
    WorldScope useB(b);
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_FLOAT_EQ(Time::time(), 0.1f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

// An object of one world touched while another is current: its hooks, routines and destruction
// stay in its own world.
TEST(Worlds, ObjectsKeepToTheirOwnWorld) {
    World a;
    GameObject* go = GameObject::Create("inA");
    World b;
    ASSERT_EQ(World::Current(), &b);
    struct Hooked : Component {
        World* awakeIn = nullptr;
        void Awake() override { awakeIn = World::Current(); }
    };
    // The component is added while b is current, yet its Awake must see a, the world that owns the
    // object.
    Hooked* h = go->AddComponent<Hooked>();
    EXPECT_EQ(h->awakeIn, &a);
    GameObject* child = GameObject::Create("child", go->transform());
    EXPECT_EQ(child->world(), &a) << "made under a parent of world A";
    // The object is only marked here. It goes when its own world finishes a frame, so b's frame
    // must leave it alone.
    Destroy(go);
    b.Frame(0.1f);
    size_t inA = 0;
    for (const auto& o : a.objects()) inA += o.get() == go ? 1 : 0;
    EXPECT_EQ(inA, 1u) << "world B's frame does not free world A's object";
    a.Frame(0.1f);
    inA = 0;
    // Only the pointer's value is compared. The object may no longer exist at this point, so it
    // must not be dereferenced.
    for (const auto& o : a.objects()) inA += o.get() == go ? 1 : 0;
    EXPECT_EQ(inA, 0u) << "world A's own frame does";
}

}  // namespace
