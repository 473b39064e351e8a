#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/LoggerHelper.h"
#include "engine/io/KeyValueStore.h"
#include "tests/support/HeadlessWorld.h"

using engine::KeyValueStore;
namespace fs = std::filesystem;

namespace {

TEST(KeyValueStore, TypedValuesWithDefaultsDeleteAndReopen) {
    testsupport::TempDataDir dir;
    const std::string file = dir.path() + "/s.sqlite";
    {
        KeyValueStore s(file);
        EXPECT_EQ(s.GetInt("chips", 1000), 1000);
        s.SetInt("chips", 250);
        s.SetFloat("volume", 0.75f);
        s.SetString("records", "{\"a\":[1,2]}");
        s.SetString("gone", "x");
        EXPECT_EQ(s.GetFloat("chips", -1.0f), -1.0f) << "a value read as another type gives the default";
        s.DeleteKey("gone");
        EXPECT_TRUE(s.Save());
        s.SetInt("unsaved", 1);  // never saved: lost on reopen
    }
    KeyValueStore s(file);
    EXPECT_EQ(s.GetInt("chips"), 250);
    EXPECT_FLOAT_EQ(s.GetFloat("volume"), 0.75f);
    EXPECT_EQ(s.GetString("records"), "{\"a\":[1,2]}");
    EXPECT_FALSE(s.HasKey("gone"));
    EXPECT_FALSE(s.HasKey("unsaved"));
    s.DeleteAll();
    s.Save();
    KeyValueStore again(file);
    EXPECT_FALSE(again.HasKey("chips"));
}

TEST(KeyValueStore, SavedValueSurvivesAKillRightAfterSave) {
    testsupport::TempDataDir dir;
    const std::string file = dir.path() + "/s.sqlite";
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(pipefd[0]);
        KeyValueStore s(file);
        s.SetInt("stars", 42);
        s.SetString("MissionRecords", std::string(10000, 'x'));
        s.Save();
        char ok = 1;
        (void)!write(pipefd[1], &ok, 1);
        for (;;) pause();  // killed here, without any clean shutdown
    }
    close(pipefd[1]);
    char ok = 0;
    ASSERT_EQ(read(pipefd[0], &ok, 1), 1);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    KeyValueStore s(file);
    EXPECT_EQ(s.GetInt("stars"), 42);
    EXPECT_EQ(s.GetString("MissionRecords").size(), 10000u);
}

TEST(KeyValueStore, CorruptFileIsMovedAsideAndAnEmptyStoreStarts) {
    testsupport::TempDataDir dir;
    const std::string file = dir.path() + "/prefs.sqlite";
    {
        std::ofstream out(file, std::ios::binary);
        out << "this is not a database at all, just some bytes that were left here" << std::string(5000, '\x7f');
    }
    KeyValueStore& s = KeyValueStore::Instance();
    EXPECT_EQ(s.GetInt("chips", 7), 7);
    ASSERT_FALSE(s.movedAsideTo().empty());
    EXPECT_TRUE(fs::exists(s.movedAsideTo())) << "the broken file is kept for recovery";
    s.SetInt("chips", 9);
    EXPECT_TRUE(s.Save());
    KeyValueStore::ResetInstance();
    EXPECT_EQ(KeyValueStore::Instance().GetInt("chips"), 9);

    engine::LoggerHelper::Flush();
    std::ifstream log(engine::LoggerHelper::writer()->logFilePath());
    std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(text.find("[ERROR]: settings store"), std::string::npos) << text;
}

}  // namespace

namespace {

// Thousands of one-value saves, as the frame loop makes them: the log is folded back on the
// store's own thread, and every value is there after a reopen, the last one too.
TEST(KeyValueStore, ManySmallSavesAreFoldedBackWithoutLosingAny) {
    testsupport::TempDataDir dir;
    const std::string file = dir.path() + "/s.sqlite";
    {
        KeyValueStore s(file);
        for (int i = 0; i < 30; ++i) s.SetInt("k" + std::to_string(i), i);
        for (int i = 0; i < 2500; ++i) {
            s.SetFloat("PhysicalTime", static_cast<float>(i));
            ASSERT_TRUE(s.Save());
        }
        // The checkpoints run beside the saves; give the last one a moment to finish.
        for (int wait = 0; wait < 200 && s.checkpointsDone() == 0; ++wait) usleep(10000);
        EXPECT_GT(s.checkpointsDone(), 0) << "the log was folded back";
        EXPECT_LT(fs::file_size(file + "-wal"), 10u * 1024 * 1024) << "the log does not grow without bound";
    }
    KeyValueStore s(file);
    EXPECT_FLOAT_EQ(s.GetFloat("PhysicalTime"), 2499.0f);
    EXPECT_EQ(s.GetInt("k29"), 29);
}

}  // namespace
