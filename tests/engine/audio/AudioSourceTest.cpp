/*
 * Drives an AudioSource through simulated frames of 0.05 s and checks its playback position,
 * looping, pausing, one-shots and volume. The fixture builds a headless world and then one source
 * in it; each test loads clips by name, plays them and steps the world. Playback is judged by the
 * source's own clock and counters, so the expected times follow from the number of steps taken.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Paths.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    testsupport::TempDataDir data;
    testsupport::HeadlessWorld hw{0.05f};
    // Initialised after hw, since members are built in declaration order; the speaker is thus made
    // once the world exists.
    AudioSource* src = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    AudioClipPtr Clip(const std::string& name) {
        return AudioClip::Load(Paths::StreamingAssetFile("Audio/" + name + ".wav"));
    }
};

}  // namespace

TEST_F(AudioSourceTest, ClipPlaysToItsEndOrLoops) {
    AudioClipPtr pocket = Clip("Pocket");  // 0.85 s
    ASSERT_NE(pocket, nullptr);
    src->SetClip(pocket);
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    hw.Step(10);
    EXPECT_NEAR(src->time(), 0.5f, 1e-3f);
    EXPECT_TRUE(src->isPlaying());
    // Eight more steps bring the total to 18 * 0.05 = 0.9 s, past the clip's 0.85 s.
    hw.Step(8);
    EXPECT_FALSE(src->isPlaying());

    src->SetLoop(true);
    src->Play();
    hw.Step(20);  // 1.0 s: past the end, round again
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 1.0f - pocket->length(), 1e-3f);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndStopRewinds) {
    src->SetClip(Clip("MenuMusic"));
    src->SetLoop(true);
    src->Play();
    hw.Step(4);
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(src->isPaused());
    hw.Step(20);
    // The 20 paused steps add nothing: the place is still 4 * 0.05 = 0.2 s, and two steps after
    // UnPause make it 0.3 s.
    EXPECT_NEAR(src->time(), 0.2f, 1e-3f);
    src->UnPause();
    hw.Step(2);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.3f, 1e-3f);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->time(), 0.0f);
    src->UnPause();  // nothing to resume
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndOutliveStop) {
    AudioClipPtr click = Clip("CollideBallHigh");
    src->PlayOneShot(click, 0.5f);
    src->PlayOneShot(click, 1.0f);
    EXPECT_EQ(src->playingOneShots(), 2);
    EXPECT_FALSE(src->isPlaying()) << "one-shots are not the source's clip";
    src->SetClip(Clip("Clock"));
    src->SetLoop(true);
    src->Play();
    src->Stop();  // the clock stops; the clicks ring out
    EXPECT_EQ(src->playingOneShots(), 2);
    hw.Step(4);  // 0.2 s, longer than a click
    EXPECT_EQ(src->playingOneShots(), 0);

    src->PlayOneShot(click);
    src->gameObject()->SetActive(false);
    EXPECT_EQ(src->playingOneShots(), 0) << "a disabled source is silent";
}

TEST_F(AudioSourceTest, VolumeIsClampedAndTimeIgnoresTheGamePause) {
    src->SetVolume(1.7f);
    EXPECT_EQ(src->volume(), 1.0f);
    src->SetVolume(-0.2f);
    EXPECT_EQ(src->volume(), 0.0f);
    src->SetClip(Clip("BattleMusic"));
    src->Play();
    // Game time stands still at scale 0, yet ten steps still move the clip on by 0.5 s.
    Time::SetTimeScale(0.0f);
    hw.Step(10);
    EXPECT_NEAR(src->time(), 0.5f, 1e-3f);
    Time::SetTimeScale(1.0f);
}
