/*
 * Checks easing curves, single tweens and sequences by stepping a headless world a fixed number of
 * frames and comparing the animated values with figures worked out by hand. The curve test calls
 * EaseValue directly; the others share a fixture holding a world and one object, create tweens
 * through Tweens, and let Frames drive them. Values are read only between steps, so each
 * expectation depends on the total number of frames stepped so far in that test. Callbacks write
 * into locals captured by reference, which the test then inspects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

// Frame counts below convert to seconds through this step: 15 frames are 0.25 s and 30 are 0.5 s.
// Changing it shifts every expected value.
constexpr float kDt = 1.0f / 60.0f;

class TweenTest : public ::testing::Test {
protected:
    // Members initialise in declaration order, so the world must stay above go: it has to exist
    // before GameObject::Create runs, and t in turn needs go.
    testsupport::HeadlessWorld hw{kDt};
    GameObject* go = GameObject::Create("Panel");
    Transform* t = go->transform();
    void Frames(int n) { hw.Step(n); }
    size_t Active() { return TweenManager::Get()->ActiveCount(); }
};

}  // namespace

TEST(EaseTest, CurvesMatchTheirFormulas) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The in-out curves are sampled on both sides of the midpoint because each half has its own
    // formula: InOutCubic gives 4 * 0.25^3 = 0.0625 at 0.25 and 1 - 4 * 0.25^3 = 0.9375 at 0.75.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},  // (t-1)^3 + 1, the snapping scroller's curve
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::OutBack, 0.5f, 1.0876975f},  // overshoots
        {Ease::InBack, 0.5f, -0.0876975f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << "ease " << static_cast<int>(c.ease) << " t " << c.t;
    // Walks the enum by number, so it relies on the values being contiguous from 0 with InOutBack
    // last; a curve added after it would go unchecked. The ends are compared exactly, because a
    // tween must start and land on its given values without drift.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBack); ++e) {
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f) << e;
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f) << e;
    }
}

TEST_F(TweenTest, MovesOverItsDurationAndCompletesOnce) {
    int completed = 0;
    // No ease is set, so progress is linear: 15 of 30 frames give x = 3. The checks at frames 29
    // and 30 pin the completion to the last frame of the duration.
    Tweens::Move(t, {6, 0, 0}, 0.5f)->OnComplete([&] { ++completed; });
    Frames(15);
    EXPECT_NEAR(t->position().x, 3.0f, 1e-3f);
    Frames(14);
    EXPECT_EQ(completed, 0);
    EXPECT_LT(t->position().x, 6.0f);
    Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(t->position().x, 6.0f, 1e-4f);
    // Extra frames after the end show that the completion is not raised again and that the manager
    // has dropped the tween.
    Frames(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Active(), 0u);
}

TEST_F(TweenTest, DelayedTweenReadsItsStartValueWhenItStarts) {
    Tweens::LocalMove(t, {10, 0, 0}, 0.5f)->SetDelay(0.25f)->SetEase(Ease::OutCubic);
    Frames(6);
    t->SetLocalPosition({4, 0, 0});  // moved by someone else during the delay
    Frames(9);                       // 0.25 s: just started
    EXPECT_NEAR(t->localPosition().x, 4.0f, 0.05f);
    Frames(15);  // half of the tween: out-cubic gives 87.5% of the way
    // The start value tells the two readings apart: from 4 the result is 9.25, whereas a start
    // captured at creation, 0, would give 8.75.
    EXPECT_NEAR(t->localPosition().x, 4.0f + 6.0f * 0.875f, 1e-3f);
}

TEST_F(TweenTest, TimeScaleZeroStopsScaledTweensButNotUnscaledOnes) {
    GameObject* other = GameObject::Create("Music");
    Tweens::LocalMove(t, {1, 0, 0}, 1.0f);
    Tweens::LocalMove(other->transform(), {1, 0, 0}, 1.0f)->SetUnscaled();
    Frames(30);
    Time::SetTimeScale(0.0f);
    // The scaled tween stays at its halfway point for these 30 frames, while the unscaled one uses
    // them to finish its 60.
    Frames(30);
    EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-3f);
    EXPECT_NEAR(other->transform()->localPosition().x, 1.0f, 1e-4f);
    Time::SetTimeScale(1.0f);
    Frames(30);
    EXPECT_NEAR(t->localPosition().x, 1.0f, 1e-4f);
}

TEST_F(TweenTest, TweenOfADestroyedObjectStopsQuietly) {
    bool completed = false, updatedAfterDestroy = false, destroyed = false;
    Tweens::Scale(t, 2.0f, 0.5f)->OnComplete([&] { completed = true; })->OnUpdate([&] {
        if (destroyed) updatedAfterDestroy = true;
    });
    Frames(5);
    Destroy(go);
    Frames(1);  // the object goes at the end of this frame, before tweens run
    // Set only after the frame that removes the object, so updates made while it was still alive
    // are not counted. The 60 frames that follow outlast the 30-frame tween, so a surviving tween
    // would have had time to complete.
    destroyed = true;
    Frames(60);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(updatedAfterDestroy);
    EXPECT_EQ(Active(), 0u);
}

TEST_F(TweenTest, KillByObjectStopsItsTransformAndComponentTweensOnly) {
    GameObject* other = GameObject::Create("Other");
    Tweens::Move(t, {1, 0, 0}, 1.0f);
    float value = 0.0f;
    // The trailing go ties this value tween to the object. It has no transform of its own, and
    // without that owner Kill(go) would return 1 instead of 2.
    Tweens::Float(0, 1, 1.0f, [&](float v) { value = v; }, go);
    Tweens::Move(other->transform(), {1, 0, 0}, 1.0f);
    Frames(6);
    EXPECT_EQ(Tweens::Kill(go), 2);
    const float xAtKill = t->position().x, valueAtKill = value;
    Frames(30);
    EXPECT_EQ(t->position().x, xAtKill);
    EXPECT_EQ(value, valueAtKill);
    // The other object's tween has run 36 of 60 frames by now, about 0.6, which shows that the
    // kill did not reach it.
    EXPECT_GT(other->transform()->position().x, 0.3f);

    // Killing with completion jumps to the end and raises the completion.
    bool done = false;
    Tweens::Move(t, {5, 0, 0}, 1.0f)->OnComplete([&] { done = true; });
    Frames(1);
    Tweens::Kill(t, true);
    EXPECT_TRUE(done);
    EXPECT_NEAR(t->position().x, 5.0f, 1e-4f);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    float v = -1.0f;
    int completions = 0;
    Tweens::Float(0, 1, 0.5f, [&](float x) { v = x; })->SetLoops(2, LoopType::Yoyo)->OnComplete([&] { ++completions; });
    Frames(15);
    EXPECT_NEAR(v, 0.5f, 1e-3f);
    Frames(15 + 8);  // into the way back
    // Frame 38 is 8 frames into the 30-frame way back, so the value is 1 - 8/30, about 0.733. The
    // 22 frames after it bring the total to 60, the end of both loops, with a single completion
    // for the pair.
    EXPECT_NEAR(v, 1.0f - 8.0f / 30.0f, 1e-3f);
    Frames(22);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(v, 0.0f, 1e-4f);  // a yoyo with an even count ends where it began

    float r = 0.0f;
    auto forever = Tweens::Float(0, 1, 0.5f, [&](float x) { r = x; })->SetLoops(-1);
    // Five whole cycles and 6 frames of the sixth: 6/30 = 0.2. Going back and forth would give 0.8
    // here, so this also shows that loops restart when no type is passed.
    Frames(30 * 5 + 6);
    EXPECT_TRUE(forever->IsActive());
    EXPECT_NEAR(r, 0.2f, 1e-3f);
}

TEST_F(TweenTest, RotatesTheShortWayOrThroughWholeTurns) {
    Tweens::LocalRotate(t, {0, 90, 0}, 1.0f);
    Frames(30);
    EXPECT_NEAR(t->localEulerAngles().y, 45.0f, 0.05f);

    // The lucky wheel: several turns backwards about z, landing on a segment.
    GameObject* wheel = GameObject::Create("Wheel");
    // Comes to -3510 degrees, which is the same orientation as +90. The final pose alone therefore
    // cannot tell whole turns from the short way; the check at a quarter of the time can,
    // expecting -219.375 degrees rather than 5.625.
    const float end = 3 * 36.0f - 10 * 360.0f - 18.0f;
    Tweens::LocalRotate(wheel->transform(), {0, 0, end}, 3.0f, RotateMode::Beyond360)->SetEase(Ease::InOutCubic);
    Frames(45);  // a quarter of the time: in-out cubic has done 1/16 of the angle
    const Quaternion expected = QuatFromEuler({0, 0, end * 0.0625f});
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1 instead of the components.
    EXPECT_NEAR(std::fabs(glm::dot(wheel->transform()->localRotation(), expected)), 1.0f, 1e-4f);
    // Brings the total to 181 frames, one more than the 180 of the tween, so rounding in the
    // summed time cannot leave it short of the end.
    Frames(136);
    EXPECT_NEAR(std::fabs(glm::dot(wheel->transform()->localRotation(), QuatFromEuler({0, 0, end}))), 1.0f, 1e-5f);
}

TEST_F(TweenTest, ColourAndAlphaThroughGetterAndSetter) {
    Vector4 colour{1, 0, 0, 1};
    auto get = [&] { return colour; };
    auto set = [&](const Vector4& c) { colour = c; };
    Tweens::Fade(get, set, 0.0f, 0.5f);
    Frames(15);
    EXPECT_NEAR(colour.a, 0.5f, 1e-3f);
    EXPECT_EQ(colour.r, 1.0f);
    Frames(15);
    // Starts from what the fade left, (1, 0, 0, 0). Halfway to (0, 0, 1, 1), red, blue and alpha
    // all read 0.5.
    Tweens::To<Vector4>(get, set, Vector4{0, 0, 1, 1}, 0.5f);
    Frames(15);
    EXPECT_NEAR(colour.r, 0.5f, 1e-3f);
    EXPECT_NEAR(colour.b, 0.5f, 1e-3f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-3f);
}

TEST_F(TweenTest, SequencePlaysItsPartsInOrder) {
    GameObject* b = GameObject::Create("B");
    std::vector<std::string> log;
    float yAtDone = -1.0f;
    auto seq = Tweens::Sequence(go);
    // Join starts with the part before it, and the longer of the two sets where the next part
    // begins. The timeline is moves from 0 to 0.5 s, a gap to 0.75 s, the callback, then the last
    // move to 1.25 s.
    seq->Append(Tweens::LocalMove(t, {1, 0, 0}, 0.25f))
        ->Join(Tweens::LocalMove(b->transform(), {2, 0, 0}, 0.5f))
        ->AppendInterval(0.25f)
        ->AppendCallback([&] { log.push_back("call at " + std::to_string(Time::time())); })
        ->Append(Tweens::LocalMove(t, {1, 3, 0}, 0.5f))
        ->OnComplete([&] {
            log.push_back("done");
            // Recorded inside the callback because the tween created next pulls y back to 0 before
            // the test could read it.
            yAtDone = t->localPosition().y;
            // A tween made inside a callback starts next frame without upsetting this one.
            Tweens::LocalMove(t, {0, 0, 0}, 0.1f);
        });
    EXPECT_NEAR(seq->duration(), 1.25f, 1e-5f);
    Frames(15);
    EXPECT_NEAR(t->localPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(b->transform()->localPosition().x, 1.0f, 1e-3f);
    Frames(31);  // just past 0.75 s: the callback has run, the last move is starting from (1, 0)
    ASSERT_EQ(log.size(), 1u);
    // One frame into the last move y is about 3/30 = 0.1, hence the tolerance of 0.11.
    EXPECT_NEAR(t->localPosition().y, 0.0f, 0.11f);
    Frames(30);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], "done");
    EXPECT_NEAR(yAtDone, 3.0f, 1e-4f);
    // The new tween takes 6 frames and starts the frame after the callback, so 7 are enough.
    Frames(7);
    EXPECT_NEAR(t->localPosition().y, 0.0f, 1e-4f);
}

TEST_F(TweenTest, SequenceLoopsReplayFromTheStartValues) {
    int calls = 0;
    Tweens::Sequence()
        ->Append(Tweens::LocalMove(t, {2, 0, 0}, 0.25f))
        ->AppendCallback([&] { ++calls; })
        ->SetLoops(3);
    Frames(15 + 7);  // in the second cycle, a little past the start
    // Each cycle is 15 frames, so frame 22 is 7 into the second: 2 * 7/15, about 0.933. Had the
    // part read its start again, it would be moving from 2 to 2 and stay there.
    EXPECT_NEAR(t->localPosition().x, 2.0f * 7.0f / 15.0f, 1e-3f);
    Frames(60);
    EXPECT_EQ(calls, 3);
    EXPECT_NEAR(t->localPosition().x, 2.0f, 1e-4f);
}
