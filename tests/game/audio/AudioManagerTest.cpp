/*
 * Tests AudioManager by what it asks of its effect player, with a recording player in place of the
 * real one. Each test calls the static entry points, steps a headless world where time has to
 * pass, and compares the log in played, in which plain names are one-shot plays and other calls
 * carry a prefix. The fixture can also relaunch the game on the same stored data, to check which
 * settings survive. Clip naming needs no world and is tested without the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/audio/ButtonAudio.h"
#include "game/core/StoredSettings.h"
#include "tests/support/HeadlessWorld.h"

using namespace game;
using engine::Vector3;

namespace {

// Records what reaches the effect player.
class RecordingPlayer : public IAudioPlayer {
public:
    // Keeps a reference to the fixture's vector, so each call shows up there at once and Relaunch
    // can clear it.
    explicit RecordingPlayer(std::vector<std::string>& log) : m_log(log) {}
    // The name is taken by value because a coroutine stores its own copy of such a parameter,
    // while a reference could outlast the caller's string.
    engine::Routine Load(std::string f) override {
        m_log.push_back("load " + f);
        co_return;
    }
    bool Unload(const std::string& f) override {
        m_log.push_back("unload " + f);
        return true;
    }
    // The calls with empty bodies leave no trace in the log, so no test here can check them.
    void Resume(const std::string&) override {}
    void Pause(const std::string&) override {}
    void PauseAll() override {}
    void RemuseAll() override {}
    // Logged without a prefix, and the second argument is dropped, so the tests cover which clip
    // is played but not that value.
    void Play(const std::string& f, float) override { m_log.push_back(f); }
    void PlayLoop(const std::string& f) override { m_log.push_back("loop " + f); }
    void Stop(const std::string& f) override { m_log.push_back("stop " + f); }
    void ReleasePool() override {}

private:
    std::vector<std::string>& m_log;
};

// The data directory is declared before the world, so it exists when the world is built and is
// removed only after the world is gone. The world is held by pointer so that Relaunch can replace
// it.
class AudioManagerTest : public ::testing::Test {
protected:
    testsupport::TempDataDir data;
    std::unique_ptr<testsupport::HeadlessWorld> hw = std::make_unique<testsupport::HeadlessWorld>();
    std::vector<std::string> played;
    AudioManager* manager = nullptr;

    void SetUp() override { StartManager(); }
    // Needs a live world. Tests that relaunch must use the manager pointer set here, since the
    // earlier one belonged to the destroyed world.
    void StartManager() {
        manager = AudioManager::CreateInstance();
        manager->SetPlayer(std::make_unique<RecordingPlayer>(played));
    }
    // A new run of the game on the same stored settings.
    void Relaunch() {
        // The old world goes first, then the settings held in memory, and only then is a new world
        // built. The new manager therefore has to read its switches back from disk.
        hw.reset();
        engine::KeyValueStore::ResetInstance();
        hw = std::make_unique<testsupport::HeadlessWorld>();
        played.clear();
        StartManager();
    }
};

}  // namespace

// The speed is the largest absolute component, not the vector's length: (4.99, 0, 4.99) has a
// length of about 7.06, which would be CollideRailLow, but is expected to count as 4.99 and give
// CollideRailTiny. The edges also differ: exactly 5 is Low for both contacts, yet 6 is already
// Medium for a ball and still Low for a rail.
TEST(AudioClipNaming, ImpactSpeedPicksTheClip) {
    struct Case {
        Vector3 velocity;
        const char* rail;
        const char* ball;
    };
    const Case cases[] = {
        {{25, 0, 0}, "CollideRailHigh", "CollideBallHigh"},
        {{0, 0, -20}, "CollideRailHigh", "CollideBallHigh"},
        {{10, 0, 0}, "CollideRailMedium", "CollideBallHigh"},  // exactly 10 differs by contact
        {{3, 0, -9.99f}, "CollideRailLow", "CollideBallMedium"},
        {{-6, 0, 5}, "CollideRailLow", "CollideBallMedium"},
        {{0, 5, 0}, "CollideRailLow", "CollideBallLow"},  // the vertical component counts too
        {{4.99f, 0, 4.99f}, "CollideRailTiny", "CollideBallLow"},
        {{2, 0, 0}, "CollideRailTiny", "CollideBallLow"},
        {{1.99f, 0, -1.5f}, "CollideRailTiny", "CollideBallTiny"},
        {{0, 0, 0}, "CollideRailTiny", "CollideBallTiny"},
    };
    for (const Case& c : cases) {
        const float speed = AudioManager::ImpactSpeed(c.velocity);
        // EXPECT_STREQ compares the characters; EXPECT_EQ on two const char* would compare
        // addresses.
        EXPECT_STREQ(AudioManager::RailClipFor(speed), c.rail) << speed;
        EXPECT_STREQ(AudioManager::BallClipFor(speed), c.ball) << speed;
    }
    // Values on and just under the limits: 0.8, 0.6 and 0.3 each belong to the louder clip, while
    // 0.79 and 0.29 fall to the next one down.
    const std::pair<float, const char*> shots[] = {{1.0f, "ShootHigh"}, {0.8f, "ShootHigh"},   {0.79f, "ShootMedium"},
                                                   {0.6f, "ShootMedium"}, {0.3f, "ShootLow"}, {0.29f, "ShootTiny"},
                                                   {0.0f, "ShootTiny"}};
    for (auto [power, clip] : shots) EXPECT_STREQ(AudioManager::ShotClipFor(power), clip) << power;
}

// The cool-down belongs to the clip name, not the event: speeds 12, 11 and 15 all map to
// CollideBallHigh and share one entry, while speed 3 maps to CollideBallLow and passes at once.
TEST_F(AudioManagerTest, EachClipNameIsRequestedAtMostOncePerCoolDown) {
    AudioManager::BallhitBall({12, 0, 0});
    AudioManager::BallhitBall({0, 0, 3});
    EXPECT_EQ(played, (std::vector<std::string>{"CollideBallHigh", "CollideBallLow"}));
    hw->Step(10);
    AudioManager::BallhitBall({11, 0, 0});
    AudioManager::BallhitRail({11, 0, 0});  // another name is not held back
    EXPECT_EQ(played.size(), 3u);
    EXPECT_EQ(played.back(), "CollideRailMedium");
    hw->Step(15);  // 25 frames: still inside the half second
    AudioManager::BallhitBall({15, 0, 0});
    EXPECT_EQ(played.size(), 3u);
    // Now 32 frames after the first hit but only 7 after the last refused one, so the play below
    // also shows that a refused request does not restart the wait.
    hw->Step(7);  // past the half second and one frame for the entry to go
    AudioManager::BallhitBall({15, 0, 0});
    ASSERT_EQ(played.size(), 4u);
    EXPECT_EQ(played.back(), "CollideBallHigh");
    EXPECT_TRUE(manager->IsCoolingDown("CollideBallHigh"));
    EXPECT_FALSE(manager->IsCoolingDown("collideballhigh")) << "names compare exactly";

    // The pause menu runs at time scale 0 and its clicks still come round again.
    engine::Time::SetTimeScale(0.0f);
    AudioManager::PlayClip("ButtonClick");
    // As many frames as the wait above, 10 + 15 + 7, but with scaled time standing still, so the
    // cool-down has to run on unscaled time.
    hw->Step(32);
    AudioManager::PlayClip("ButtonClick");
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(std::count(played.begin(), played.end(), "ButtonClick"), 2);
}

TEST_F(AudioManagerTest, EventsNameTheirClips) {
    // 0.65 lies between the limits 0.6 and 0.8, hence ShootMedium in the list below.
    AudioManager::FireBall(0.65f);
    AudioManager::PottedBall();
    AudioManager::Break();
    AudioManager::Explosion();
    AudioManager::Ready();
    engine::GameObject* go = engine::GameObject::Create("Button");
    auto* button = go->AddComponent<engine::Button>();
    // The name is assigned after AddComponent returns, so ButtonAudio must not depend on it while
    // it is being added.
    go->AddComponent<ButtonAudio>()->m_ClipName = "ButtonClick";
    hw->Step(1);
    button->Press();
    EXPECT_EQ(played, (std::vector<std::string>{"ShootMedium", "Pocket", "Break", "Explosion", "Ready", "ButtonClick"}));
}

TEST_F(AudioManagerTest, SoundOffKeepsEffectsAndLoopsSilent) {
    AudioManager::SetSound(false);
    AudioManager::BallhitRail({30, 0, 0});
    AudioManager::PlayClip("ButtonClick");
    AudioManager::PlayLoopClip("Clock");
    // A muted request must not start a cool-down either, or the clip could be held back just after
    // sound is switched on again.
    EXPECT_TRUE(manager->audioPlayCacheTimes().empty());
    EXPECT_TRUE(played.empty());
    AudioManager::SetSound(true);
    AudioManager::PlayLoopClip("Clock");
    AudioManager::StopLoopClip("Clock");
    EXPECT_EQ(played, (std::vector<std::string>{"loop Clock", "stop Clock"}));
}

TEST_F(AudioManagerTest, SwitchesAreStoredAndReadAtTheNextStart) {
    // A fresh install turns both on and writes them.
    engine::KeyValueStore::ResetInstance();
    EXPECT_TRUE(AudioManager::Music());
    EXPECT_TRUE(AudioManager::Sound());
    // The key must exist, not merely read as on, which shows that the default was written to the
    // store.
    EXPECT_TRUE(StoredSettings::Has(StoredKeys::MusicToggle));
    EXPECT_EQ(StoredSettings::Get(StoredKeys::MusicToggle), 1);
    EXPECT_EQ(StoredSettings::Get(StoredKeys::SoundToggle), 1);

    AudioManager::SetMusic(false);
    AudioManager::SetSound(false);
    engine::KeyValueStore::ResetInstance();  // read back from disk
    EXPECT_EQ(StoredSettings::Get(StoredKeys::MusicToggle), 0);
    EXPECT_EQ(StoredSettings::Get(StoredKeys::SoundToggle), 0);

    // Leaves the two switches different, so the checks after the relaunch would notice if they
    // were mixed up.
    AudioManager::SetSound(true);
    Relaunch();
    EXPECT_FALSE(AudioManager::Music());
    EXPECT_TRUE(AudioManager::Sound());

    // Anything but 1 in the store reads as off.
    StoredSettings::Set(StoredKeys::SoundToggle, 7);
    Relaunch();
    EXPECT_FALSE(AudioManager::Sound());
    // The start also rewrites the stored 7 as 0, so the store ends up holding one of the two
    // regular values.
    EXPECT_EQ(StoredSettings::Get(StoredKeys::SoundToggle), 0);
}

TEST_F(AudioManagerTest, OneManagerLivesAcrossScenesAndCopiesRemoveThemselves) {
    // The new scene brings its own AudioManager, as happens when a scene holding one is loaded
    // again. The first manager has to survive the load and stay the instance.
    hw->LoadScene(1, [] { engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>(); });
    hw->Step(1);
    EXPECT_EQ(AudioManager::Instance(), manager);
    int managers = 0;
    for (const auto& go : hw->world().objects())
        if (go->GetComponent<AudioManager>()) ++managers;
    EXPECT_EQ(managers, 1);
    // The entry reaches the log only through the first manager, as the copy was never given the
    // recording player.
    AudioManager::Ready();
    EXPECT_EQ(played, (std::vector<std::string>{"Ready"}));
}

TEST_F(AudioManagerTest, QuitReleasesTheManagerAndEntryPointsThenDoNothing) {
    // From here on the manager pointer must not be used. The static calls below have to cope with
    // a null instance, and the empty log shows that none of them reached the player.
    hw->world().SendApplicationQuit();
    EXPECT_EQ(AudioManager::Instance(), nullptr);
    AudioManager::BallhitBall({20, 0, 0});
    AudioManager::PlayClip("Ready");
    AudioManager::Load("Clock");
    AudioManager::Unload("Clock");
    AudioManager::PlayLoopClip("Clock");
    AudioManager::StopLoopClip("Clock");
    AudioManager::StopAll();
    AudioManager::PlayBGM("MenuMusic", true);
    AudioManager::StopBGM(true);
    AudioManager::SetMusic(true);
    EXPECT_TRUE(played.empty());
}

// No frame is stepped between the calls, so Load has to run its routine as far as the player at
// once. StopAll arrives as Stop with an empty name, which is why the last entry is "stop " with
// nothing after it.
TEST_F(AudioManagerTest, LoadAndUnloadReachThePlayer) {
    AudioManager::Load("Clock");
    AudioManager::Unload("Clock");
    AudioManager::StopAll();
    EXPECT_EQ(played, (std::vector<std::string>{"load Clock", "unload Clock", "stop "}));
}
