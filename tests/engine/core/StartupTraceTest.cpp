// The start-up trace: marks in order with their times since the process began, none kept once the
// first frame is on the screen.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/StartupTrace.h"

TEST(StartupTrace, MarksInOrderUntilTheFirstFrame) {
    using engine::StartupTrace;
    StartupTrace::Mark("window");
    StartupTrace::Mark("scene");
    StartupTrace::Finish();
    StartupTrace::Mark("after the first frame");
    const std::string report = StartupTrace::Report();
    const size_t window = report.find("window"), scene = report.find("scene");
    ASSERT_NE(window, std::string::npos);
    ASSERT_NE(scene, std::string::npos);
    EXPECT_LT(window, scene);
    EXPECT_EQ(report.find("after the first frame"), std::string::npos);
    // Each line: "at <ms> ms": times since the process began, never going back.
    std::istringstream lines(report);
    std::string line;
    double last = 0;
    int n = 0;
    while (std::getline(lines, line)) {
        const size_t at = line.find(" at ");
        ASSERT_NE(at, std::string::npos) << line;
        const double ms = std::stod(line.substr(at + 4));
        EXPECT_GE(ms, last) << line;
        EXPECT_GT(ms, 0.0) << line;
        last = ms;
        ++n;
    }
    EXPECT_EQ(n, 2);
    EXPECT_LE(last, StartupTrace::WallMs() + 0.05);  // the report rounds to a tenth
}
