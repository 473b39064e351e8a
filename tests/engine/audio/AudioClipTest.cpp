#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/io/Paths.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

std::string AudioFile(const std::string& name) { return Paths::StreamingAssetFile("Audio/" + name + ".wav"); }

// Every clip the game asks for by name, with the length it should have.
struct ClipSpec {
    const char* name;
    float minSeconds, maxSeconds;
    bool loops;
};
const ClipSpec kClips[] = {
    {"CollideBallHigh", 0.05f, 0.5f, false}, {"CollideBallMedium", 0.05f, 0.5f, false},
    {"CollideBallLow", 0.05f, 0.5f, false},  {"CollideBallTiny", 0.05f, 0.5f, false},
    {"CollideRailHigh", 0.1f, 0.8f, false},  {"CollideRailMedium", 0.1f, 0.8f, false},
    {"CollideRailLow", 0.1f, 0.8f, false},   {"CollideRailTiny", 0.1f, 0.8f, false},
    {"ShootHigh", 0.05f, 0.5f, false},       {"ShootMedium", 0.05f, 0.5f, false},
    {"ShootLow", 0.05f, 0.5f, false},        {"ShootTiny", 0.05f, 0.5f, false},
    {"Pocket", 0.3f, 1.5f, false},           {"Break", 0.3f, 1.5f, false},
    {"Explosion", 0.5f, 2.5f, false},        {"Ready", 0.3f, 1.5f, false},
    {"Clock", 0.5f, 2.0f, true},             {"Scoreup", 0.2f, 2.0f, true},
    {"ButtonClick", 0.03f, 0.3f, false},     {"MenuMusic", 20.0f, 30.0f, true},
    {"BattleMusic", 20.0f, 30.0f, true},
};

// The raw samples of a 16-bit mono file as the tool writes it.
std::vector<int16_t> ReadSamples(const std::string& file, int& rate) {
    std::ifstream f(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (bytes.size() < 44 || std::string(bytes.data(), 4) != "RIFF" || std::string(bytes.data() + 8, 4) != "WAVE")
        return {};
    auto u16 = [&](size_t at) { return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8)); };
    auto u32 = [&](size_t at) { return static_cast<uint32_t>(u16(at) | (static_cast<uint32_t>(u16(at + 2)) << 16)); };
    if (u16(20) != 1 || u16(22) != 1 || u16(34) != 16) return {};
    rate = static_cast<int>(u32(24));
    const uint32_t n = u32(40) / 2;
    std::vector<int16_t> s(n);
    for (uint32_t i = 0; i < n && 44 + 2 * i + 1 < bytes.size(); ++i) s[i] = static_cast<int16_t>(u16(44 + 2 * i));
    return s;
}

class AudioClipTest : public ::testing::Test {
protected:
    testsupport::TempDataDir data;
    testsupport::HeadlessWorld hw;
};

}  // namespace

TEST_F(AudioClipTest, MixerOpensWithoutASoundDevice) {
    AudioSystem* audio = AudioSystem::Get();
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(audio->available());
    EXPECT_FALSE(audio->driver().empty());
}

TEST_F(AudioClipTest, EveryNamedClipLoadsWithASensibleLength) {
    for (const ClipSpec& c : kClips) {
        // The build writes them into its own folder, never into the source tree.
        EXPECT_EQ(AudioFile(c.name).rfind(Paths::GeneratedAssetsRoot() + "/", 0), 0u) << AudioFile(c.name);
        AudioClipPtr clip = AudioClip::Load(AudioFile(c.name));
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_NE(clip->chunk(), nullptr) << c.name;
        EXPECT_GE(clip->length(), c.minSeconds) << c.name;
        EXPECT_LE(clip->length(), c.maxSeconds) << c.name;
    }
    // Fetched bytes decode to the same clip as the file.
    std::ifstream in(AudioFile("Ready"), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    AudioClipPtr fetched = AudioClip::Decode("Ready", bytes);
    ASSERT_NE(fetched, nullptr);
    EXPECT_FLOAT_EQ(fetched->length(), AudioClip::Load(AudioFile("Ready"))->length());

    AudioClipPtr music = AudioClip::LoadResource("Audio/MenuMusic");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->name(), "MenuMusic");
}

// The device is looked for on a thread: clips read before it is found keep their length, decode
// once it is there, and the first sound played is heard rather than dropped.
TEST_F(AudioClipTest, ClipsReadWhileTheDeviceIsSoughtPlayOnceItIsFound) {
    std::vector<std::vector<uint8_t>> files;
    for (const ClipSpec& c : kClips) {
        std::ifstream in(AudioFile(c.name), std::ios::binary);
        files.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    AudioSystem::Get();
    const bool soughtAtFirst = AudioSystem::MixerOpening();
    std::vector<AudioClipPtr> early;
    for (size_t i = 0; i < files.size(); ++i) early.push_back(AudioClip::Decode(kClips[i].name, files[i]));
    auto* src = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    src->PlayOneShot(early[0]);  // waits for the device when it is still being looked for
    EXPECT_EQ(src->playingOneShots(), 1);
    ASSERT_TRUE(AudioSystem::MixerOpen());
    for (size_t i = 0; i < files.size(); ++i) {
        ASSERT_NE(early[i], nullptr) << kClips[i].name;
        EXPECT_NE(early[i]->chunk(), nullptr) << kClips[i].name;
        const AudioClipPtr late = AudioClip::Decode(kClips[i].name, files[i]);
        EXPECT_NEAR(early[i]->length(), late->length(), 0.001f) << kClips[i].name;
    }
    // Junk read early is refused at once, as it is later.
    EXPECT_EQ(AudioClip::Decode("Junk", {'R', 'I', 'F', 'F', 0, 1, 2}), nullptr);
    RecordProperty("device_sought_at_first", soughtAtFirst ? "yes" : "no");
}

TEST_F(AudioClipTest, MissingFileGivesNoClipAndPlayingNothingIsHarmless) {
    EXPECT_EQ(AudioClip::Load(AudioFile("NoSuchClip")), nullptr);
    EXPECT_EQ(AudioClip::LoadResource("Audio/NoSuchTrack"), nullptr);
    // A file that exists but is not a WAV.
    const std::string junk = data.path() + "/junk.wav";
    std::ofstream(junk) << "not a sound";
    EXPECT_EQ(AudioClip::Load(junk), nullptr);

    EXPECT_EQ(AudioClip::Decode("Empty", {}), nullptr);
    EXPECT_EQ(AudioClip::Decode("Junk", {'R', 'I', 'F', 'F', 0, 1, 2}), nullptr);

    auto* src = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    src->SetClip(nullptr);
    src->Play();
    src->PlayOneShot(nullptr);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->playingOneShots(), 0);
}

// The clips are synthesised by the build; check they are clean sound: not clipped, one-shots
// starting and ending at silence (no click), loops joining without a jump.
TEST_F(AudioClipTest, SynthesisedFilesAreCleanSound) {
    for (const ClipSpec& c : kClips) {
        int rate = 0;
        const std::vector<int16_t> s = ReadSamples(AudioFile(c.name), rate);
        ASSERT_GT(s.size(), 100u) << c.name;
        EXPECT_EQ(rate, 44100) << c.name;
        int peak = 0;
        double energy = 0;
        for (int16_t v : s) {
            peak = std::max(peak, std::abs(static_cast<int>(v)));
            energy += static_cast<double>(v) * v;
        }
        EXPECT_LT(peak, 32767) << c.name << " clips";
        EXPECT_GT(peak, 32767 / 8) << c.name << " is nearly silent";
        EXPECT_GT(energy / s.size(), 1e4) << c.name;
        const int first = std::abs(static_cast<int>(s.front())), last = std::abs(static_cast<int>(s.back()));
        if (c.loops) {
            // The step across the loop point is no bigger than steps inside the clip.
            int biggest = 0;
            for (size_t i = 1; i < s.size(); ++i) biggest = std::max(biggest, std::abs(s[i] - s[i - 1]));
            EXPECT_LE(std::abs(s.back() - s.front()), biggest) << c.name;
        } else {
            EXPECT_LT(first, 200) << c.name << " starts with a click";
            EXPECT_LT(last, 200) << c.name << " ends with a click";
        }
    }
}
