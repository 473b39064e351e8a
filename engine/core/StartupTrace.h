#pragma once
#include <string>

namespace engine {

// Marks on the way to the first frame: wall and processor time since the process began, so a slow
// start shows which step it lost its time in. Set POOL_STARTUP_TRACE=1 to have the marks logged
// when the first frame is on the screen.
class StartupTrace {
public:
    static void Mark(const char* what);
    // The first frame is on the screen: later marks are not kept.
    static void Finish();
    // The marks so far, one line each ("  window open      84 ms wall  31 ms cpu").
    static std::string Report();
    static bool Wanted();
    // Milliseconds since the process began (wall clock).
    static double WallMs();
};

}  // namespace engine
