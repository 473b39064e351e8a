/*
 * Exercises the file helpers end to end: building folder paths, mapping URLs to local files,
 * writing and reading binary records, listing and creating folders, and loading a record through a
 * coroutine. Tests that write files work inside a temporary data folder of their own. The load
 * test is the only one that needs running frames: a small component starts the load, and the test
 * steps a headless world until the callback has fired.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/io/Paths.h"
#include "game/storage/StreamTools.h"
#include "game/core/PoolDataAsset.h"
#include "tests/game/storage/StorageTestSupport.h"
#include "tests/support/HeadlessWorld.h"

using game::PoolDataAsset;
using game::StreamTools;
namespace fs = std::filesystem;

namespace {

// Parent folders are made first because opening a stream does not create them. The stream is a
// temporary, so it is flushed and closed before the function returns.
void Touch(const fs::path& p, const std::string& content = "x") {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

TEST(StreamTools, FolderPathsKeepTheirFixedForms) {
    testsupport::TempDataDir dir;
    EXPECT_EQ(StreamTools::StreamingAssetsPathFor("/data/app/pool.apk", true), "jar:file:///data/app/pool.apk!/assets/");
    EXPECT_EQ(StreamTools::StreamingAssetsPathFor("/data/app/pool.apk", false), "/data/app/pool.apk!/assets/");
    // Two slashes suffice here, since the leading slash of an absolute root supplies the third one
    // seen in the first case.
    EXPECT_EQ(StreamTools::GetStreamingAssetsPath(true), "jar:file://" + engine::Paths::AssetsRoot() + "!/assets/");
    EXPECT_EQ(StreamTools::GetPersistentDataPath(), dir.path() + "//");
    EXPECT_EQ(StreamTools::GetStreamingAssetsPathInEditor(), "Assets/StreamingAssets/");
}

TEST(StreamTools, UrlsMapOntoLocalFiles) {
    const std::string streaming = engine::Paths::StreamingAssetsPath();
    struct Case {
        std::string url;
        std::optional<std::string> local;
    };
    // Both archive forms lead to the unpacked streaming folder, a file URL loses its scheme, and a
    // plain path passes through unchanged. A network URL has no local file and gives nullopt.
    const Case cases[] = {
        {StreamTools::GetStreamingAssetsPath(true) + "Audio/hit.wav", streaming + "/Audio/hit.wav"},
        {StreamTools::GetStreamingAssetsPath(false) + "Audio/hit.wav", streaming + "/Audio/hit.wav"},
        {"file:///tmp/a.bin", "/tmp/a.bin"},
        {"/tmp/plain.bin", "/tmp/plain.bin"},
        {"https://example.invalid/a.bin", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(StreamTools::LocalPathOf(c.url), c.local) << c.url;
}

TEST(StreamTools, SerializeToAFileCreatesItsFolderAndReadsBack) {
    testsupport::TempDataDir dir;
    PoolDataAsset data;
    data.MaxImpulse = 70.5f;
    // Neither Data nor Bin exists yet, so the write succeeds only if the whole chain of folders is
    // made.
    const std::string file = dir.path() + "/Data/Bin/physics.bytes";
    ASSERT_TRUE(StreamTools::SerializeObject(data, file));
    EXPECT_EQ(StreamTools::DeserializeObject<PoolDataAsset>(file), data);

    // Rewriting replaces the file whole.
    ASSERT_TRUE(StreamTools::SerializeObject(PoolDataAsset{}, file));
    // The second record holds defaults, so any leftover of the first one's 70.5 would show as a
    // difference.
    EXPECT_EQ(StreamTools::DeserializeObject<PoolDataAsset>(file), PoolDataAsset{});

    Touch(dir.path() + "/blocker");  // a file where a folder should be
    EXPECT_FALSE(StreamTools::SerializeObject(data, dir.path() + "/blocker/x.bytes"));
}

TEST(StreamTools, DeserializeFromFileFailures) {
    testsupport::TempDataDir dir;
    const std::string empty = dir.path() + "/empty.asset";
    Touch(empty, "");
    // An empty file is a special case: it yields a default record and a log line, whereas a
    // missing or unreadable one yields nothing.
    EXPECT_EQ(StreamTools::DeserializeObject<PoolDataAsset>(empty), PoolDataAsset{}) << "an empty file gives a new record";
    EXPECT_NE(storagetest::LogText().find("File : " + empty + " content is null"), std::string::npos);

    EXPECT_FALSE(StreamTools::DeserializeObject<PoolDataAsset>(dir.path() + "/missing.asset"));
    const std::string garbage = dir.path() + "/garbage.asset";
    // The length is given because the first byte is zero, which would otherwise end the string at
    // once: three control bytes plus seven letters make 10.
    Touch(garbage, std::string("\0\x01\x02garbage", 10));
    EXPECT_FALSE(StreamTools::DeserializeObject<PoolDataAsset>(garbage));
    EXPECT_FALSE(StreamTools::DeserializeObject<PoolDataAsset>(dir.path())) << "a folder is not a file";
}

TEST(StreamTools, CloneIsADeepCopy) {
    PoolDataAsset a;
    a.BallDrag = 0.25f;
    // Clone can come back empty, so the result is checked before it is dereferenced.
    auto b = StreamTools::Clone(a);
    ASSERT_TRUE(b);
    EXPECT_EQ(*b, a);
}

TEST(StreamTools, GetAllFileSkipsMetaFiles) {
    testsupport::TempDataDir dir;
    // The tricky names are "meta", which has no dot and is still left out, and "sub.txt", a folder
    // that would fit the *.txt pattern but must not be listed.
    const fs::path root = dir.path() + "/files";
    Touch(root / "a.txt");
    Touch(root / "a.txt.meta");
    Touch(root / "meta");
    Touch(root / "b.bytes");
    fs::create_directories(root / "sub.txt");
    auto names = [](const std::vector<fs::path>& files) {
        std::vector<std::string> out;
        for (const auto& f : files) out.push_back(f.filename().string());
        return out;
    };
    // An empty pattern lets every name through, * stands for any run of characters and ? for
    // exactly one, so "?.by*" fits b.bytes. The vectors are compared in order, so the listing
    // order counts too.
    EXPECT_EQ(names(StreamTools::GetAllFile(root.string(), "")), (std::vector<std::string>{"a.txt", "b.bytes"}));
    EXPECT_EQ(names(StreamTools::GetAllFile(root.string(), "*.txt")), (std::vector<std::string>{"a.txt"}));
    EXPECT_EQ(names(StreamTools::GetAllFile(root.string(), "?.by*")), (std::vector<std::string>{"b.bytes"}));
    // A folder that does not exist gives an empty list instead of an error.
    EXPECT_TRUE(StreamTools::GetAllFile((root / "none").string(), "").empty());
}

TEST(StreamTools, CreateFoldKeepsOrClearsAnExistingFolder) {
    testsupport::TempDataDir dir;
    const fs::path folder = dir.path() + "/cache";
    // The flag decides what happens to an existing folder: false leaves its contents alone, true
    // empties it but leaves the folder itself in place.
    StreamTools::CreateFold(folder.string(), false);
    EXPECT_TRUE(fs::is_directory(folder));
    Touch(folder / "keep.txt");
    StreamTools::CreateFold(folder.string(), false);
    EXPECT_TRUE(fs::exists(folder / "keep.txt"));
    StreamTools::CreateFold(folder.string(), true);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_FALSE(fs::exists(folder / "keep.txt"));
}

// A component that runs one load through the frame loop.
class Loader : public engine::Component {
public:
    std::string url;
    // Kept apart from result, because an empty result is both the starting value and a valid
    // answer for a failed load.
    bool called = false;
    std::optional<PoolDataAsset> result;
    // Reads url when the component starts, so the url has to be set right after AddComponent,
    // before the first frame. The callback captures this, so the component must outlive the load.
    void Start() override {
        StartRoutine(StreamTools::LoadBytes<PoolDataAsset>(url, [this](std::optional<PoolDataAsset> r) {
            called = true;
            result = r;
        }));
    }
};

TEST(StreamTools, LoadBytesDeliversTheRecordOrNothing) {
    testsupport::TempDataDir dir;
    const std::string written = dir.path() + "/p.asset";
    PoolDataAsset data;
    data.RailBounciness = 0.75f;
    ASSERT_TRUE(StreamTools::SerializeObject(data, written));
    Touch(dir.path() + "/bad.asset", "not a graph");

    struct Case {
        std::string url;
        std::optional<PoolDataAsset> expected;
    };
    // The packaged asset is expected to equal a default PoolDataAsset, so changing the defaults or
    // that asset alone breaks the second case. A missing file, bad content and a network URL all
    // end in a callback with nullopt.
    const Case cases[] = {
        {"file://" + written, data},
        {StreamTools::GetStreamingAssetsPath(true) + "Environment/PoolPhysicalData.asset", PoolDataAsset{}},
        {dir.path() + "/missing.asset", std::nullopt},
        {dir.path() + "/bad.asset", std::nullopt},
        {"http://example.invalid/p.asset", std::nullopt},
    };
    for (const Case& c : cases) {
        testsupport::HeadlessWorld hw;
        Loader* loader = nullptr;
        hw.LoadScene(1, [&] {
            loader = engine::GameObject::Create("loader")->AddComponent<Loader>();
            loader->url = c.url;
        });
        // Failed loads must call back as well; otherwise this wait runs into its five-second limit
        // and the test stops here.
        ASSERT_TRUE(storagetest::StepUntil(hw, [&] { return loader->called; })) << c.url;
        EXPECT_EQ(loader->result, c.expected) << c.url;
    }
}

}  // namespace
