#include "engine/core/StartupTrace.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <vector>

namespace engine {

namespace {

struct MarkRow {
    const char* what;
    double wallMs, cpuMs;
};

std::mutex g_lock;
std::vector<MarkRow> g_marks;
// Only the way to the first frame is traced: scenes built later (and the thousands a test run
// builds) add nothing.
constexpr size_t kMostMarks = 64;
bool g_done = false;

double ClockMs(clockid_t id) {
    timespec ts{};
    clock_gettime(id, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The process's start in the boot clock's terms, read once from /proc (the loader's work before
// main counts too); falls back to the first call.
double ProcessStartBootMs() {
    static const double start = [] {
        const double now = ClockMs(CLOCK_BOOTTIME);
        std::ifstream in("/proc/self/stat");
        std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t close = stat.rfind(')');
        if (close == std::string::npos) return now;
        // Field 22 (starttime) counted from the state field, which is field 3.
        const char* p = stat.c_str() + close + 2;
        unsigned long long ticks = 0;
        for (int field = 3; field <= 22 && *p; ++field) {
            if (field == 22) ticks = std::strtoull(p, nullptr, 10);
            while (*p && *p != ' ') ++p;
            while (*p == ' ') ++p;
        }
        const long hz = 100;  // USER_HZ on Linux
        const double ms = ticks * 1000.0 / hz;
        return ms > 0 && ms <= now ? ms : now;
    }();
    return start;
}

}  // namespace

double StartupTrace::WallMs() { return ClockMs(CLOCK_BOOTTIME) - ProcessStartBootMs(); }

bool StartupTrace::Wanted() {
    const char* v = std::getenv("POOL_STARTUP_TRACE");
    return v && *v && *v != '0';
}

void StartupTrace::Mark(const char* what) {
    std::lock_guard<std::mutex> lock(g_lock);
    if (g_done || g_marks.size() >= kMostMarks) return;
    g_marks.push_back({what, WallMs(), ClockMs(CLOCK_PROCESS_CPUTIME_ID)});
}

void StartupTrace::Finish() {
    std::lock_guard<std::mutex> lock(g_lock);
    g_done = true;
}

std::string StartupTrace::Report() {
    std::lock_guard<std::mutex> lock(g_lock);
    std::string out;
    double lastWall = 0, lastCpu = 0;
    for (const MarkRow& m : g_marks) {
        char line[160];
        std::snprintf(line, sizeof line, "  %-28s at %7.1f ms (+%6.1f wall, +%6.1f cpu)\n", m.what, m.wallMs,
                      m.wallMs - lastWall, m.cpuMs - lastCpu);
        out += line;
        lastWall = m.wallMs;
        lastCpu = m.cpuMs;
    }
    return out;
}

}  // namespace engine
