/*
 * Filters log entries by level, formats them and hands them to a single LogWriter that is created
 * on first use. The level methods test their bit in CurrentLogLevels, add a prefix and optional
 * call site, and pass the text to Log, which stamps the time and queues it. Creating the writer
 * also hooks ProcessExceptionReport into the platform log, so messages arriving there join the
 * same file through Log.
 */
#include "engine/core/LoggerHelper.h"

#include <chrono>
#include <ctime>
#include <mutex>

#include "engine/core/DataFolder.h"

namespace engine {

std::unique_ptr<LogWriter> LoggerHelper::s_writer;

namespace {
// Guards creation and reset of s_writer, so two threads logging first at the same time build one
// writer.
std::mutex g_writerMutex;

// "void game::PoolRules::Judge(int)" -> "PoolRules.Judge"
std::string TypeAndMethod(const char* fn) {
    // For "void game::PoolRules::Judge(int)", cutting at the parenthesis and after the last space
    // leaves "game::PoolRules::Judge". The last "::" is at 15 and the one before it at 4, so the
    // type is the 9 characters from 6, "PoolRules".
    std::string s = fn;
    const size_t paren = s.find('(');
    if (paren != std::string::npos) s = s.substr(0, paren);
    const size_t space = s.rfind(' ');
    if (space != std::string::npos) s = s.substr(space + 1);
    const size_t last = s.rfind("::");
    // A free function has no qualifier and is returned by its bare name.
    if (last == std::string::npos) return s;
    const size_t prev = s.rfind("::", last - 1);
    std::string type = s.substr(prev == std::string::npos || last == 0 ? 0 : prev + 2,
                                last - (prev == std::string::npos || last == 0 ? 0 : prev + 2));
    return type + "." + s.substr(last + 2);
}
}  // namespace

std::string LoggerHelper::Timestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    // The remainder is the part within the second: 1234567 ms since the epoch gives 567. Zero
    // padding below keeps the width fixed, so 7 prints as 007.
    const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    char out[40];
    std::snprintf(out, sizeof out, "%s,%03d", buf, ms);
    return out;
}

std::string LoggerHelper::GetStackInfo(Where where) { return TypeAndMethod(where.function_name()) + "(): "; }

std::string LoggerHelper::GetStacksInfo(Where where) {
    return std::string("  at ") + where.function_name() + " in " + where.file_name() + ":" +
           std::to_string(where.line());
}

void LoggerHelper::EnsureWriter() {
    std::lock_guard<std::mutex> lock(g_writerMutex);
    // The data folder and hook are taken only at creation; later calls stop here.
    if (s_writer) return;
    s_writer = std::make_unique<LogWriter>(PlayerDataFolder());
    PlatformLog::SetHook(&LoggerHelper::ProcessExceptionReport);
}

LogWriter* LoggerHelper::writer() {
    EnsureWriter();
    return s_writer.get();
}

void LoggerHelper::Log(const std::string& text, LogLevel level, bool echo) {
    EnsureWriter();
    s_writer->WriteLog(Timestamp() + text, level, echo);
}

void LoggerHelper::Debug(const std::string& message, bool showStack, int, Where where) {
    // Untagged messages are silent while a tag filter is set, since they have no tag to match.
    if (!(CurrentLogLevels & LOG_DEBUG) || !DebugFilterStr.empty()) return;
    const std::string stack = showStack ? GetStackInfo(where) : "";
    Log(" [DEBUG]: " + stack + message + " Index = " + std::to_string(index), LOG_DEBUG, true);
    // Counts only entries that passed the filter, so the printed indices have no gaps for dropped
    // ones.
    index += 1;
}

void LoggerHelper::Debug(const std::string& tag, const std::string& message, bool showStack, Where where) {
    if (!(CurrentLogLevels & LOG_DEBUG)) return;
    // An empty filter lets all tags through; otherwise the tag must match exactly.
    if (!DebugFilterStr.empty() && DebugFilterStr != tag) return;
    Log(" [DEBUG]: " + (showStack ? GetStackInfo(where) : std::string()) + message, LOG_DEBUG, true);
}

void LoggerHelper::Info(const std::string& message, bool showStack, Where where) {
    if (!(CurrentLogLevels & LOG_INFO)) return;
    Log(" [INFO]: " + (showStack ? GetStackInfo(where) : std::string()) + message, LOG_INFO, true);
}

void LoggerHelper::Warning(const std::string& message, bool showStack, Where where) {
    if (!(CurrentLogLevels & LOG_WARNING)) return;
    Log(" [WARNING]: " + (showStack ? GetStackInfo(where) : std::string()) + message, LOG_WARNING, true);
}

void LoggerHelper::Error(const std::string& message, bool showStack, Where where) {
    if (!(CurrentLogLevels & LOG_ERROR)) return;
    Log(" [ERROR]: " + message + "\n" + (showStack ? GetStacksInfo(where) : std::string()), LOG_ERROR, true);
}

void LoggerHelper::Critical(const std::string& message, bool showStack, Where where) {
    if (!(CurrentLogLevels & LOG_CRITICAL)) return;
    Log(" [CRITICAL]: " + message + "\n" + (showStack ? GetStacksInfo(where) : std::string()), LOG_CRITICAL, true);
}

void LoggerHelper::Except(const std::exception& failure, const std::string& message) {
    if (!(CurrentLogLevels & LOG_EXCEPT)) return;
    std::string text = " [EXCEPT]: ";
    if (!message.empty()) text += message + "\n";
    text += failure.what();
    Log(text, LOG_CRITICAL, true);
}

void LoggerHelper::ProcessExceptionReport(const std::string& text, const std::string& stackTrace, LogType kind) {
    // Plain logs and asserts both count as debug, so clearing that bit (63 to 62) drops them while
    // errors still pass.
    LogLevel level = LOG_DEBUG;
    const char* name = "DEBUG";
    switch (kind) {
        case LogType::Error: level = LOG_ERROR; name = "ERROR"; break;
        case LogType::Assert: level = LOG_DEBUG; name = "DEBUG"; break;
        case LogType::Warning: level = LOG_WARNING; name = "WARNING"; break;
        case LogType::Log: level = LOG_DEBUG; name = "DEBUG"; break;
        case LogType::Exception: level = LOG_EXCEPT; name = "EXCEPT"; break;
    }
    if (!(CurrentLogLevels & level)) return;
    // Not echoed, because the text came from the platform log in the first place.
    Log(std::string(" [SYS_") + name + "]: " + text + "\n" + stackTrace, level, false);
}

void LoggerHelper::Flush() {
    // With no writer there is nothing queued, and none is created just to flush.
    if (s_writer) s_writer->Flush();
}

void LoggerHelper::Release() {
    // Closes the file but keeps the writer, so EnsureWriter does not open another. Entries written
    // after this, including those still queued, are echoed if asked but do not reach the file;
    // call Flush first to keep them.
    if (s_writer) s_writer->Release();
}

void LoggerHelper::UploadLogFile() {
    if (s_writer) s_writer->UploadTodayLog();
}

void LoggerHelper::ResetForTests() {
    std::lock_guard<std::mutex> lock(g_writerMutex);
    // Destroying the writer drains its queue and joins its thread, so earlier entries are finished
    // before the next call to Log creates a new writer.
    s_writer.reset();
    index = 0;
    DebugFilterStr.clear();
    // 63 is 1+2+4+8+16+32, which enables each level.
    CurrentLogLevels = 63;
}

}  // namespace engine
