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

// Saves of one value each, in two bursts with a pause between them as the game has them (it
// commits its timers once a second): the first burst's log is folded back on the store's own
// thread during the pause, so the second starts the log again; and every value is there after a
// reopen, the last one too.
TEST(KeyValueStore, ManySmallSavesAreFoldedBackWithoutLosingAny) {
    testsupport::TempDataDir dir;
    const std::string file = dir.path() + "/s.sqlite";
    int i = 0;
    auto burst = [&](KeyValueStore& s, int saves) {
        for (int n = 0; n < saves; ++n, ++i) {
            s.SetFloat("PhysicalTime", static_cast<float>(i));
            ASSERT_TRUE(s.Save());
        }
    };
    {
        KeyValueStore s(file);
        for (int k = 0; k < 30; ++k) s.SetInt("k" + std::to_string(k), k);
        burst(s, 600);  // 1,200 pages: past the thousand that ask for a fold
        for (int wait = 0; wait < 500 && s.checkpointsDone() == 0; ++wait) usleep(10000);
        ASSERT_GT(s.checkpointsDone(), 0) << "the log was folded back";
        usleep(100000);
        burst(s, 600);
        // Started again, the log never held more than one burst (about 5 MB); not folded back,
        // it would have grown to where a save folds it back itself (2,000 pages, over 8 MB).
        EXPECT_LT(fs::file_size(file + "-wal"), 6500000u);
    }
    KeyValueStore s(file);
    EXPECT_FLOAT_EQ(s.GetFloat("PhysicalTime"), 1199.0f);
    EXPECT_EQ(s.GetInt("k29"), 29);
}

}  // namespace
