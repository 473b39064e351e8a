/*
 * Checks how background music moves between two sources. A PlayBGM call that is let through turns
 * the focus to the other source, hands it the clip at once, and starts it either immediately or a
 * second later, behind the old track's fade. The tests therefore read clip and focus right after a
 * call, and volume and playing state after stepping frames. Fades are half-way at 0.25 s and done
 * by 0.55 s, even with the time scale at 0.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/audio/AudioManager.h"
#include "game/audio/BGMPlayer.h"
#include "tests/support/HeadlessWorld.h"

using namespace game;
using Focus = BGMPlayer::BGMFocus;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class BGMPlayerTest : public ::testing::Test {
protected:
    testsupport::TempDataDir data;
    testsupport::HeadlessWorld hw{kDt};
    AudioManager* manager = AudioManager::CreateInstance();
    BGMPlayer* bgm = manager->bgmPlayer();
    engine::AudioSource* first = bgm->source(Focus::First);
    engine::AudioSource* second = bgm->source(Focus::Second);
    // Adding 0.5 rounds to the nearest frame: 1.05 s is 63 frames, where cutting off a float
    // result just below 63 would step only 62.
    void Seconds(float s) { hw.Step(static_cast<int>(s / kDt + 0.5f)); }
    // The time scale is global, so it is put back here, which also happens when a test stops at a
    // failed assertion.
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }
};

}  // namespace

TEST_F(BGMPlayerTest, StartsWithTwoSilentLoopingSources) {
    EXPECT_EQ(first->gameObject()->name(), "BGM_1");
    EXPECT_EQ(second->gameObject()->name(), "BGM_2");
    EXPECT_TRUE(first->loop());
    EXPECT_FALSE(first->isPlaying());
    // With the focus on the second source at the start, the first track lands on the first one,
    // whose volume is already 1.
    EXPECT_EQ(bgm->focus(), Focus::Second);
    EXPECT_EQ(first->volume(), 1.0f);
    EXPECT_EQ(second->volume(), 0.0f);
}

TEST_F(BGMPlayerTest, NextTrackStartsAfterTheOldOneFadesAndReusesAClipItHolds) {
    AudioManager::PlayBGM("MenuMusic", false);
    EXPECT_EQ(bgm->focus(), Focus::First);
    ASSERT_NE(first->clip(), nullptr);
    EXPECT_EQ(first->clip()->name(), "MenuMusic");
    EXPECT_FALSE(first->isPlaying()) << "waits a second behind the old track's fade";
    Seconds(1.05f);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_NEAR(first->volume(), 1.0f, 1e-4f);

    // The same track again goes to the other source, which has to load it.
    engine::Time::SetTimeScale(0.0f);  // fades run on real time
    AudioManager::PlayBGM("MenuMusic", false);
    EXPECT_EQ(bgm->focus(), Focus::Second);
    ASSERT_NE(second->clip(), nullptr);
    EXPECT_NE(second->clip(), first->clip());
    Seconds(0.25f);
    // With a straight fade of half a second, one frame changes the volume by 1/30, about 0.033, so
    // a tolerance of 0.02 catches a fade that is a single frame off.
    EXPECT_NEAR(first->volume(), 0.5f, 0.02f);
    Seconds(1.0f);  // 1.25 s: the new track is half-way up
    EXPECT_TRUE(second->isPlaying());
    EXPECT_NEAR(first->volume(), 0.0f, 1e-4f);
    EXPECT_NEAR(second->volume(), 0.5f, 0.02f);
    Seconds(0.3f);
    EXPECT_NEAR(second->volume(), 1.0f, 1e-4f);

    // Back on the first source, which still holds that track.
    const engine::AudioClipPtr held = first->clip();
    AudioManager::PlayBGM("MenuMusic", false);
    EXPECT_EQ(first->clip(), held);
}

TEST_F(BGMPlayerTest, ImmediateSwitchStopsTheOldTrackAndStartsTheNewAtOnce) {
    AudioManager::PlayBGM("MenuMusic", true);
    EXPECT_TRUE(first->isPlaying());
    AudioManager::PlayBGM("BattleMusic", true);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    EXPECT_EQ(second->clip()->name(), "BattleMusic");

    // A start still waiting behind a fade is dropped when its source is stopped.
    AudioManager::PlayBGM("MenuMusic", false);  // first: starts in 1 s
    AudioManager::PlayBGM("BattleMusic", true);  // stops first at once
    // 1.5 s runs past the 1 s start that was pending, so a start left in place would show here.
    Seconds(1.5f);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
}

TEST_F(BGMPlayerTest, MusicSwitchFadesTheTrackAndBlocksNewOnes) {
    AudioManager::PlayBGM("MenuMusic", true);
    // 0.6 s outlasts a half-second fade, so the switch-off below begins from a settled volume.
    Seconds(0.6f);
    engine::Time::SetTimeScale(0.0f);
    AudioManager::SetMusic(false);
    Seconds(0.25f);
    EXPECT_NEAR(first->volume(), 0.5f, 0.02f);
    Seconds(0.3f);
    EXPECT_EQ(first->volume(), 0.0f);
    EXPECT_EQ(second->volume(), 0.0f);

    AudioManager::PlayBGM("BattleMusic", true);
    EXPECT_EQ(bgm->focus(), Focus::First) << "no track changes while music is off";
    EXPECT_EQ(second->clip(), nullptr);

    AudioManager::SetMusic(true);
    Seconds(0.25f);
    EXPECT_NEAR(first->volume(), 0.5f, 0.02f);
    Seconds(0.3f);
    EXPECT_NEAR(first->volume(), 1.0f, 1e-4f);
}

TEST_F(BGMPlayerTest, WithSoundOffANewTrackKeepsItsSourceVolume) {
    AudioManager::PlayBGM("MenuMusic", true);  // first at 1
    AudioManager::SetSound(false);
    AudioManager::PlayBGM("BattleMusic", false);
    // 1.6 s is the 1 s wait plus more than the half-second fade, so a fade-in would have ended by
    // now; the old track still fades out.
    Seconds(1.6f);
    EXPECT_TRUE(second->isPlaying());
    EXPECT_EQ(second->volume(), 0.0f) << "the fade-in needs sound on";
    EXPECT_NEAR(first->volume(), 0.0f, 1e-4f);
    AudioManager::SetSound(true);
}

TEST_F(BGMPlayerTest, MissingTrackStillMovesTheFocus) {
    AudioManager::PlayBGM("NoSuchTrack", true);
    EXPECT_EQ(bgm->focus(), Focus::First);
    EXPECT_EQ(first->clip(), nullptr);
    EXPECT_FALSE(first->isPlaying());
    AudioManager::PlayBGM("MenuMusic", true);
    EXPECT_TRUE(second->isPlaying());
}

TEST_F(BGMPlayerTest, QuitDropsBothClips) {
    AudioManager::PlayBGM("MenuMusic", true);
    AudioManager::PlayBGM("BattleMusic", true);
    hw.world().SendApplicationQuit();
    // The immediate switch had already stopped the first source, yet it still held its clip;
    // quitting has to clear both.
    EXPECT_EQ(first->clip(), nullptr);
    EXPECT_EQ(second->clip(), nullptr);
    EXPECT_FALSE(second->isPlaying());
}
