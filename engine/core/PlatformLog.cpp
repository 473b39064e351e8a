/*
 * Writes each message to stderr, then passes it to the installed hook on the calling thread. The
 * hook is copied under the mutex but called after its release, so a hook may itself log or replace
 * the hook without deadlock.
 */
#include "engine/core/PlatformLog.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace engine {

namespace {
std::mutex g_hookMutex;
PlatformLog::Hook g_hook;
// Per thread, so a hook running on one thread does not keep another thread's messages from it.
thread_local bool t_inHook = false;
// POOL_QUIET=1 silences the echo; unset, empty or starting with 0 leaves it on.
bool EchoDefault() {
    const char* q = std::getenv("POOL_QUIET");
    return !(q && *q && *q != '0');
}
bool g_echo = EchoDefault();
}  // namespace

void PlatformLog::SetHook(Hook hook) {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_hook = std::move(hook);
}
void PlatformLog::ClearHook() { SetHook(nullptr); }
void PlatformLog::SetEchoEnabled(bool on) { g_echo = on; }

const char* PlatformLog::TypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

void PlatformLog::Echo(const std::string& message, LogType type) {
    if (!g_echo) return;
    std::fprintf(stderr, "%s\n", message.c_str());
}

void PlatformLog::Emit(const std::string& message, LogType type, const std::string& stackTrace) {
    Echo(message, type);
    Hook hook;
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        hook = g_hook;
    }
    // A hook that logs again must not come back into itself.
    if (hook && !t_inHook) {
        t_inHook = true;
        hook(message, stackTrace, type);
        t_inHook = false;
    }
}

}  // namespace engine
