#pragma once
#include <functional>
#include <string>

namespace engine {

// The platform's own log: what the engine itself reports, echoed to stderr. One hook at a time
// may listen to it (installing a hook replaces the previous one).
enum class LogType { Error, Assert, Warning, Log, Exception };

class PlatformLog {
public:
    using Hook = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;
    static void SetHook(Hook hook);
    static void ClearHook();

    static void Log(const std::string& message) { Emit(message, LogType::Log); }
    static void LogWarning(const std::string& message) { Emit(message, LogType::Warning); }
    static void LogError(const std::string& message) { Emit(message, LogType::Error); }
    static void LogException(const std::string& message) { Emit(message, LogType::Exception); }
    static void Emit(const std::string& message, LogType type, const std::string& stackTrace = "");

    // Straight to the console, not to the hook: used by the app's logger for its echo so that an
    // entry does not come back to the log file a second time through the hook.
    static void Echo(const std::string& message, LogType type);
    static void SetEchoEnabled(bool on);
    static const char* TypeName(LogType type);
};

}  // namespace engine
