/*
 * Drives the static logger and reads back the text file it writes. Each test gets its own
 * temporary data directory and counts every line in the file, so an extra entry fails it just as a
 * missing one does. The entries pass through level and tag filters first, and platform messages
 * join them through a hook that the logger installs on first use.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "engine/core/LoggerHelper.h"
#include "engine/core/PlatformLog.h"
#include "tests/support/HeadlessWorld.h"

using engine::LoggerHelper;

namespace {

std::vector<std::string> FileLines() {
    // Flushing comes before opening the file, so that entries still on their way are included.
    LoggerHelper::Flush();
    std::ifstream in(LoggerHelper::writer()->logFilePath());
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

class Logger : public ::testing::Test {
protected:
    testsupport::TempDataDir dir;
};

TEST_F(Logger, WritesStampedLinesToTheDailyFile) {
    LoggerHelper::Info("table loaded", false);
    LoggerHelper::Debug("first", false);
    LoggerHelper::Debug("second", false);
    // The last argument asks for the caller's name, which appears before the message as class and
    // method.
    LoggerHelper::Warning("careful", true);
    auto lines = FileLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d,\d{3} \[INFO\]: table loaded)")))
        << lines[0];
    // Debug entries carry a running index. The Info entry before them does not use one up, so the
    // first is 0.
    EXPECT_NE(lines[1].find(" [DEBUG]: first Index = 0"), std::string::npos);
    EXPECT_NE(lines[2].find(" [DEBUG]: second Index = 1"), std::string::npos);
    EXPECT_NE(lines[3].find(" [WARNING]: Logger_WritesStampedLinesToTheDailyFile_Test.TestBody(): careful"),
              std::string::npos)
        << lines[3];
    const std::string path = LoggerHelper::writer()->logFilePath();
    EXPECT_TRUE(std::regex_search(path, std::regex(R"(/log/log_\d{8}\.txt$)"))) << path;
}

TEST_F(Logger, FiltersByLevelAndDebugTag) {
    // With warnings alone enabled, the Info entry below never reaches the file.
    LoggerHelper::CurrentLogLevels = engine::LOG_WARNING;
    LoggerHelper::Info("hidden", false);
    LoggerHelper::Warning("shown", false);
    LoggerHelper::CurrentLogLevels = 63;
    // While a filter is set, a debug entry passes only if its tag matches. The two-string form
    // takes the tag first, so "Rules" is dropped and "AI" is written.
    LoggerHelper::DebugFilterStr = "AI";
    LoggerHelper::Debug("plain", false);  // untagged entries wait for an empty filter
    LoggerHelper::Debug("Rules", "other tag", false);
    LoggerHelper::Debug("AI", "aim", false);
    auto lines = FileLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("shown"), std::string::npos);
    EXPECT_NE(lines[1].find(" [DEBUG]: aim"), std::string::npos);
}

TEST_F(Logger, PlatformMessagesArriveOnceAsSystemEntries) {
    LoggerHelper::Info("start", false);  // installs the hook
    engine::PlatformLog::LogWarning("engine says hi");
    auto lines = FileLines();
    ASSERT_EQ(lines.size(), 3u) << "the entry, then the system entry and its (empty) stack line";
    EXPECT_NE(lines[1].find(" [SYS_WARNING]: engine says hi"), std::string::npos);
}

}  // namespace
