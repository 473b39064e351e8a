/*
 * Pins the binary form of PoolDataAsset byte by byte, then holds the shipped file and the
 * asynchronous loader to it. The expected bytes are assembled by small helpers without the
 * serializer, so a mistake there cannot hide on both sides. For loading, a component runs the
 * loader's coroutine in a headless world, and the fixture keeps what its callback received. The
 * asset directory comes from an environment variable, which one test redirects and the fixture
 * puts back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "game/core/ConstantData.h"
#include "game/storage/PoolAssetLoader.h"
#include "game/storage/StreamTools.h"
#include "game/core/PoolDataAsset.h"
#include "tests/game/storage/StorageTestSupport.h"
#include "tests/support/HeadlessWorld.h"

using game::ConstantData;
using game::PoolDataAsset;
using game::StreamTools;

namespace {

// Every name here is shorter than 128 bytes, so its length prefix is one byte.
std::vector<uint8_t> Lps(const std::string& s) {
    std::vector<uint8_t> out;
    // From 128 on, the length would need a second byte, and the cast here would silently write a
    // wrong prefix.
    out.push_back(static_cast<uint8_t>(s.size()));
    for (char c : s) out.push_back(static_cast<uint8_t>(c));
    return out;
}

// Takes ints so that values such as 0xff can be listed without a cast; each is cut to its low
// byte.
void Append(std::vector<uint8_t>& out, std::initializer_list<int> bytes) {
    for (int b : bytes) out.push_back(static_cast<uint8_t>(b));
}

// Shifting the bits out puts the lowest byte first on any machine: 60.0f is 0x42700000 and becomes
// 00 00 70 42.
void AppendFloat(std::vector<uint8_t>& out, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

// The layout worked out by hand from the format's record definitions.
std::vector<uint8_t> HandBuiltDefaults() {
    std::vector<uint8_t> b;
    Append(b, {0x00, 0x01, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0x01, 0, 0, 0, 0x00, 0, 0, 0});  // header: root 1, v1.0
    Append(b, {0x0c, 0x02, 0, 0, 0});                                                       // BinaryLibrary 2
    auto lib = Lps(StreamTools::LibraryName);
    b.insert(b.end(), lib.begin(), lib.end());
    Append(b, {0x05, 0x01, 0, 0, 0});  // ClassWithMembersAndTypes, object 1
    auto name = Lps("PoolDataAsset");
    b.insert(b.end(), name.begin(), name.end());
    Append(b, {0x07, 0, 0, 0});  // seven members
    // The values further down carry no names, so this order and theirs must agree; swapping two
    // names would give each the other's value.
    for (const char* m : {"MaxImpulse", "BallAngularDrag", "BallDrag", "BallBounciness", "RailBounciness",
                          "HorizontalSidingStrength", "VerticalSidingStrength"}) {
        auto n = Lps(m);
        b.insert(b.end(), n.begin(), n.end());
    }
    Append(b, {0, 0, 0, 0, 0, 0, 0});                 // all Primitive
    Append(b, {11, 11, 11, 11, 11, 11, 11});          // all Single
    Append(b, {0x02, 0, 0, 0});                       // library 2
    // Bare values, since the type tables above already describe them. Seven floats of 4 bytes and
    // the end byte make a tail of 29 bytes, which is where the test looks for MaxImpulse.
    for (float f : {60.0f, 6.0f, 0.3f, 1.0f, 1.0f, 0.5f, 1.0f}) AppendFloat(b, f);
    Append(b, {0x0b});  // MessageEnd
    return b;
}

TEST(PoolDataAsset, BinaryFormMatchesTheHandBuiltLayout) {
    const std::vector<uint8_t> bytes = StreamTools::SerializeObject(PoolDataAsset{});
    const std::vector<uint8_t> expected = HandBuiltDefaults();
    // The sizes are compared first so that the loop cannot run past the end of the expected bytes.
    // The loop then stops at the first difference, because one missing or extra byte shifts all
    // that follow.
    ASSERT_EQ(bytes.size(), expected.size());
    for (size_t i = 0; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], expected[i]) << "byte " << i;
    // 60.0f little-endian right after the class record.
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 29, bytes.end() - 25), (std::vector<uint8_t>{0, 0, 0x70, 0x42}));
}

TEST(PoolDataAsset, RoundTripKeepsEveryValue) {
    // Each field gets a value that differs from its default and from the other fields, so a
    // skipped or swapped member shows up.
    PoolDataAsset a;
    a.MaxImpulse = 61.5f;
    a.BallAngularDrag = 5;
    a.BallDrag = 0.125f;
    a.BallBounciness = 0.9f;
    a.RailBounciness = 0.8f;
    a.HorizontalSidingStrength = 0.4f;
    a.VerticalSidingStrength = 1.2f;
    // The span looks into a temporary vector that lives only to the end of this statement; a span
    // kept in a variable would dangle.
    EXPECT_EQ(StreamTools::DeserializeObject<PoolDataAsset>(std::span<const uint8_t>(StreamTools::SerializeObject(a))), a);
}

// Set POOL_WRITE_SHIPPED_DATA=1 to rewrite the shipped file after a change of the defaults.
TEST(PoolDataAsset, ShippedFileIsTheRegeneratedDefaults) {
    const std::string file = engine::Paths::StreamingAssetsPath() + "/Environment/PoolPhysicalData.asset";
    const std::vector<uint8_t> bytes = StreamTools::SerializeObject(PoolDataAsset{});
    // Only a value that begins with 1 rewrites the file. The check below still runs afterwards, on
    // the bytes read back from disk.
    if (const char* w = std::getenv("POOL_WRITE_SHIPPED_DATA"); w && *w == '1') {
        ASSERT_TRUE(StreamTools::WriteBytes(bytes, file));
    }
    auto shipped = engine::ReadBinaryFile(file);
    ASSERT_TRUE(shipped) << file;
    EXPECT_EQ(*shipped, bytes);
}

TEST(PoolDataAsset, TextForm) {
    EXPECT_EQ(PoolDataAsset{}.ToString(),
              "Max impulse : 60\nWhite ball angular drag : 6\nWhite ball drag : 0.3\nBall bounciness : 1\n"
              "Rail bounciness : 1\nHorizontal siding strength : 0.5\nVertical siding strength : 1");
}

// Starts the load from Start, as a scene object would, and notes the callbacks and the end of the
// coroutine separately: a failed load ends without a callback.
class AssetLoader : public engine::Component {
public:
    int calls = 0;
    PoolDataAsset got;
    bool finished = false;
    void Start() override { StartRoutine(Run()); }
    engine::Routine Run() {
        co_await game::PoolAssetLoader::LoadPoolAsset([this](const PoolDataAsset& d) {
            ++calls;
            got = d;
            // Hands the data on to ConstantData, where the test looks for it; the loader itself is
            // only given this callback.
            game::PoolAssetLoader::OnPoolAssetLoadedAtAndroidPlatform(d);
        });
        // Reached after a failed load as well, which is what lets the tests for missing and cut
        // files stop waiting.
        finished = true;
    }
};

class PoolAssetLoading : public ::testing::Test {
protected:
    void SetUp() override { ConstantData::ResetForTests(); }
    void TearDown() override {
        ConstantData::ResetForTests();
        // The variable belongs to the whole process, so a redirected path would make later tests
        // look for their assets in a deleted directory.
        if (!m_assets.empty()) setenv("POOL_ASSETS_DIR", m_assets.c_str(), 1);
    }
    // Each call builds a new world and a new loader, so a test can load twice and count from 0
    // each time. The result is copied out because the loader dies with the world at the end of the
    // function.
    void Run() {
        testsupport::HeadlessWorld hw;
        AssetLoader* loader = nullptr;
        hw.LoadScene(1, [&] { loader = engine::GameObject::Create("loader")->AddComponent<AssetLoader>(); });
        EXPECT_TRUE(storagetest::StepUntil(hw, [&] { return loader->finished; }));
        m_result = {loader->calls, loader->got};
    }
    testsupport::TempDataDir dir;
    // Initialised while the fixture is constructed, before a test body can redirect the variable,
    // so it holds the original root.
    std::string m_assets = engine::Paths::AssetsRoot();
    std::pair<int, PoolDataAsset> m_result;
};

TEST_F(PoolAssetLoading, ShippedFileLoadsIntoTheSharedState) {
    Run();
    EXPECT_EQ(m_result.first, 1);
    EXPECT_EQ(m_result.second, PoolDataAsset{});
    EXPECT_EQ(ConstantData::GetPoolDatas(), PoolDataAsset{});
    const std::string log = storagetest::LogText();
    EXPECT_NE(log.find("load file : " + ConstantData::PoolDataAssetsFile()), std::string::npos);
    EXPECT_NE(log.find("load file success"), std::string::npos);
}

TEST_F(PoolAssetLoading, BrokenOrMissingFileNeverCallsBack) {
    const std::string assets = dir.path() + "/assets";
    // Nothing has been created under this path yet, so the first run meets a missing file.
    setenv("POOL_ASSETS_DIR", assets.c_str(), 1);
    Run();
    EXPECT_EQ(m_result.first, 0) << "missing file";

    const std::string file = assets + "/StreamingAssets/Environment/PoolPhysicalData.asset";
    std::vector<uint8_t> cut = StreamTools::SerializeObject(PoolDataAsset{});
    // Half of the bytes still hold the complete header but none of the seven values, so the reader
    // gets well into the file before it fails.
    cut.resize(cut.size() / 2);
    ASSERT_TRUE(StreamTools::WriteBytes(cut, file));
    Run();
    EXPECT_EQ(m_result.first, 0) << "truncated file";
    // Neither run may leave values in the shared state, not even defaults.
    EXPECT_FALSE(ConstantData::GetPoolDatas());
    EXPECT_EQ(storagetest::LogText().find("load file success"), std::string::npos);
}

}  // namespace
