#pragma once
#include <cstdint>
#include <exception>
#include <memory>
#include <source_location>
#include <string>

#include "engine/core/LogWriter.h"
#include "engine/core/PlatformLog.h"

namespace engine {

// The app's logger: level-filtered entries stamped with the local time, written to the daily log
// file by LogWriter and echoed to the console. Also records whatever reaches the platform log.
class LoggerHelper {
public:
    static constexpr bool SHOW_STACK = true;
    using Where = std::source_location;

    static void Debug(const std::string& message, bool showStack = SHOW_STACK, int user = 0,
                      Where where = Where::current());
    static void Debug(const std::string& tag, const std::string& message, bool showStack, Where where = Where::current());
    // Two literals would otherwise read as (message, show stack): this keeps them a tag and a message.
    static void Debug(const char* tag, const char* message, bool showStack, Where where = Where::current()) {
        Debug(std::string(tag), std::string(message), showStack, where);
    }
    static void Info(const std::string& message, bool showStack = SHOW_STACK, Where where = Where::current());
    static void Warning(const std::string& message, bool showStack = SHOW_STACK, Where where = Where::current());
    static void Error(const std::string& message, bool showStack = SHOW_STACK, Where where = Where::current());
    static void Critical(const std::string& message, bool showStack = SHOW_STACK, Where where = Where::current());
    static void Except(const std::exception& failure, const std::string& message = "");
    static void ProcessExceptionReport(const std::string& text, const std::string& stackTrace, LogType kind);
    static void Log(const std::string& text, LogLevel level, bool echo);
    static void Release();
    static void UploadLogFile();

    // "Type.Method(): " of the caller.
    static std::string GetStackInfo(Where where);
    static std::string GetStacksInfo(Where where);
    static std::string Timestamp();  // "yyyy-MM-dd HH:mm:ss,fff"

    // Waits until every entry so far is in the file (tests and shutdown).
    static void Flush();
    // Drops the writer so the next entry opens a file under the current data folder (tests).
    static void ResetForTests();
    static LogWriter* writer();

    static inline unsigned CurrentLogLevels = 63;
    static inline std::string DebugFilterStr;
    static inline uint64_t index = 0;

private:
    static void EnsureWriter();
    static std::unique_ptr<LogWriter> s_writer;
};

}  // namespace engine
