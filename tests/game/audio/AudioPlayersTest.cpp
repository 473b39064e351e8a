/*
 * Checks two sound-effect players: the one the manager creates, reached through AudioManager's
 * static calls in a headless world, and the Android one, called directly against a mocked pool
 * bridge. In the first group a request goes from AudioManager to the player and ends as a one-shot
 * or a loop on the loop source, whose state the tests read. Clips load through routines, so the
 * world has to be stepped until they finish before a sound can be expected.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/audio/AndroidAudioPlayer.h"
#include "game/audio/AudioManager.h"
#include "game/audio/CommonAudioPlayer.h"
#include "tests/support/HeadlessWorld.h"

using namespace game;
using ::testing::_;

namespace {

constexpr float kDt = 0.05f;

// The effects as the player hears them: the manager's own CommonAudioPlayer on the mixer.
class CommonAudioPlayerTest : public ::testing::Test {
protected:
    // Declaration order matters: the data folder is made first and removed last, the world exists
    // before the manager is created, and the player is read from the manager.
    testsupport::TempDataDir data;
    testsupport::HeadlessWorld hw{kDt};
    AudioManager* manager = AudioManager::CreateInstance();
    CommonAudioPlayer* player = dynamic_cast<CommonAudioPlayer*>(manager->player());
    // Loads read the file on another thread: step frames until every load has finished.
    void WaitForLoads() {
        // RoutineCount covers the whole world, so a routine that does not end would use up the
        // 2000 rounds and fail the assertion. The 1 ms sleep gives the reading thread real time,
        // since stepping frames moves only simulated time.
        for (int i = 0; i < 2000 && hw.world().RoutineCount() > 0; ++i) {
            hw.Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(hw.world().RoutineCount(), 0u);
    }
    void LoadNow(const std::string& name) {
        AudioManager::Load(name);
        WaitForLoads();
        ASSERT_TRUE(player->IsLoaded(name)) << name;
    }
};

class MockSoundPool : public ISoundPoolBridge {
public:
    MOCK_METHOD(void, Stop, (int), (override));
    MOCK_METHOD(void, Resume, (int), (override));
    MOCK_METHOD(void, Unload, (int), (override));
    MOCK_METHOD(void, PauseAll, (), (override));
    MOCK_METHOD(void, ResumeAll, (), (override));
    MOCK_METHOD(void, ReleasePool, (), (override));
};

}  // namespace

TEST_F(CommonAudioPlayerTest, RequestsThatPassTheCoolDownAreHeard) {
    ASSERT_NE(player, nullptr);
    engine::AudioSource* out = player->loopSource();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->gameObject()->name(), "Loop source");
    EXPECT_EQ(out->transform()->parent(), manager->transform());

    AudioManager::BallhitBall({12, 0, 0});  // not loaded for this scene yet
    EXPECT_EQ(out->playingOneShots(), 0);
    // 11 frames of 0.05 s are 0.55 s, enough for a cool-down begun by the unheard request to run
    // out.
    hw.Step(11);

    LoadNow("CollideBallHigh");
    LoadNow("CollideBallLow");
    // Speeds 12 and 3 pick the high and the low clip, which cool down separately; 14 picks the
    // high one again too soon, so two shots are heard.
    AudioManager::BallhitBall({12, 0, 0});
    AudioManager::BallhitBall({3, 0, 0});
    AudioManager::BallhitBall({14, 0, 0});  // cooling down
    EXPECT_EQ(out->playingOneShots(), 2);

    AudioManager::Unload("CollideBallHigh");
    EXPECT_FALSE(player->IsLoaded("CollideBallHigh"));
    hw.Step(11);
    AudioManager::BallhitBall({12, 0, 0});
    EXPECT_EQ(out->playingOneShots(), 0);
}

TEST_F(CommonAudioPlayerTest, MissingClipIsLeftOutOfThePool) {
    AudioManager::Load("NoSuchClip");
    WaitForLoads();
    EXPECT_FALSE(player->IsLoaded("NoSuchClip"));
    AudioManager::PlayClip("NoSuchClip");
    EXPECT_EQ(player->loopSource()->playingOneShots(), 0);
    EXPECT_FALSE(player->Unload("NoSuchClip"));
}

TEST_F(CommonAudioPlayerTest, OneLoopAtATime) {
    LoadNow("Clock");
    LoadNow("Scoreup");
    engine::AudioSource* loop = player->loopSource();
    AudioManager::PlayLoopClip("Clock");
    ASSERT_NE(loop->clip(), nullptr);
    EXPECT_EQ(loop->clip()->name(), "Clock");
    hw.Step(6);
    AudioManager::PlayLoopClip("Clock");  // already on: keeps going
    // 6 frames of 0.05 s give 0.3 s; a restart would have put the time back to 0.
    EXPECT_NEAR(loop->time(), 0.3f, 1e-3f);

    player->Pause("Clock");
    EXPECT_TRUE(loop->isPaused());
    player->Resume("Clock");
    EXPECT_TRUE(loop->isPlaying());

    AudioManager::PlayLoopClip("Scoreup");
    EXPECT_EQ(loop->clip()->name(), "Scoreup");
    EXPECT_NEAR(loop->time(), 0.0f, 1e-3f);
    AudioManager::StopLoopClip("Clock");  // stops whatever loops
    EXPECT_EQ(loop->clip(), nullptr);
    EXPECT_FALSE(loop->isPlaying());
}

TEST_F(CommonAudioPlayerTest, ReleasedPoolPlaysNothing) {
    LoadNow("Pocket");
    AudioManager::Load("Clock");  // still reading when the pool goes
    player->ReleasePool();
    hw.Step(1);
    EXPECT_EQ(player->loopSource(), nullptr);
    EXPECT_FALSE(player->IsLoaded("Pocket"));
    // The read begun before the release still has to end, and its result must be dropped instead
    // of refilling the pool.
    WaitForLoads();
    EXPECT_FALSE(player->IsLoaded("Clock"));
    AudioManager::PottedBall();
    AudioManager::PlayLoopClip("Clock");
    AudioManager::StopLoopClip("Clock");
}

TEST(AndroidAudioPlayerTest, KeepsItsBookkeepingAndTellsThePool) {
    MockSoundPool pool;
    AndroidAudioPlayer player(&pool);
    engine::Routine load = player.Load("Clock");
    ASSERT_TRUE(load.Valid());
    // No world steps this routine, so the test resumes it by hand; one resume finishes the load.
    load.handle().resume();
    EXPECT_TRUE(load.Done());
    EXPECT_EQ(player.streamIds().at("Clock"), -1);

    player.Play("Unknown", 1.0f);
    EXPECT_TRUE(player.streamOperationIds().empty());
    player.PlayLoop("Clock");
    EXPECT_EQ(player.streamOperationIds().count(-1), 1u);

    EXPECT_CALL(pool, Stop(-1)).Times(1);
    player.Stop("Clock");
    player.Stop("Clock");  // nothing recorded any more
    EXPECT_TRUE(player.streamOperationIds().empty());

    player.Play("Clock", 1.0f);
    player.Pause("Clock");
    EXPECT_CALL(pool, Resume(_)).Times(0);
    player.Resume("Clock");

    EXPECT_CALL(pool, Unload(-1)).Times(1);
    // The first Unload reaches the pool and returns false; the second finds the entry gone,
    // returns true and makes no further pool call, as Times(1) demands.
    EXPECT_FALSE(player.Unload("Clock"));
    EXPECT_TRUE(player.Unload("Clock"));
    EXPECT_CALL(pool, ResumeAll()).Times(1);
    player.RemuseAll();
    EXPECT_CALL(pool, ReleasePool()).Times(1);
    player.ReleasePool();
}

// The default constructor gives the player no bridge, so each call has to manage without a pool.
TEST(AndroidAudioPlayerTest, WithoutANativePoolNothingBreaks) {
    AndroidAudioPlayer player;
    engine::Routine load = player.Load("Pocket");
    load.handle().resume();
    player.Play("Pocket", 1.0f);
    player.Stop("Pocket");
    player.Resume("Pocket");
    player.PauseAll();
    player.RemuseAll();
    EXPECT_FALSE(player.Unload("Pocket"));
    player.ReleasePool();
}
