/*
 * Callers queue log lines, and one worker thread echoes them to the platform log and appends them
 * to a dated file. WriteLog and Flush touch only the queue state under m_queueMutex, while
 * s_locker separately guards the file and echo, so a slow disk write does not hold up a caller
 * that is queueing.
 */
#include "engine/core/LogWriter.h"

#include <ctime>
#include <filesystem>

#include "engine/core/PlatformLog.h"

namespace engine {

std::mutex LogWriter::s_locker;

namespace {
std::string TodayStamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y%m%d", &tm);
    return buf;
}
}  // namespace

LogWriter::LogWriter(const std::string& persistentDataPath) {
    m_logPath = persistentDataPath + "/log/";
    std::string name = m_logFileName;
    name.replace(name.find("{0}"), 3, TodayStamp());
    m_logFilePath = m_logPath + name;
    std::error_code ec;
    // The error_code form does not throw; a folder that could not be made shows up as a failed
    // fopen below.
    std::filesystem::create_directories(m_logPath, ec);
    m_file = std::fopen(m_logFilePath.c_str(), "a");
    if (!m_file) PlatformLog::Echo("log file could not be opened: " + m_logFilePath, LogType::Error);
    // Started last, because the worker reads m_file.
    m_worker = std::thread([this] { Run(); });
}

LogWriter::~LogWriter() {
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_stop = true;
    }
    m_cv.notify_all();
    // Run leaves only once the queue is empty, so pending lines are written before Release closes
    // the file.
    if (m_worker.joinable()) m_worker.join();
    Release();
}

void LogWriter::WriteLog(const std::string& text, LogLevel level, bool echo) {
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_queue.push_back({text, level, echo});
    }
    m_cv.notify_one();
}

void LogWriter::Flush() {
    std::unique_lock<std::mutex> lock(m_queueMutex);
    m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
}

void LogWriter::Run() {
    std::unique_lock<std::mutex> lock(m_queueMutex);
    for (;;) {
        m_cv.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_queue.empty()) {
            if (m_stop) return;
            continue;
        }
        Entry e = std::move(m_queue.front());
        m_queue.pop_front();
        // Set before unlocking, so Flush cannot see an empty queue and return while the last line
        // is still being written.
        m_busy = true;
        lock.unlock();
        Write(e);
        lock.lock();
        m_busy = false;
        if (m_queue.empty()) m_idle.notify_all();
    }
}

void LogWriter::Write(const Entry& e) {
    std::lock_guard<std::mutex> lock(s_locker);
    if (e.echo && e.level != LOG_NONE) {
        LogType t = LogType::Log;
        // Errors (8), exceptions (16) and critical entries (32) all echo as Error.
        if (e.level == LOG_WARNING) t = LogType::Warning;
        else if (e.level >= LOG_ERROR) t = LogType::Error;
        PlatformLog::Echo(e.text, t);
    }
    if (!m_file) return;
    if (std::fputs(e.text.c_str(), m_file) < 0 || std::fputc('\n', m_file) < 0 || std::fflush(m_file) != 0)
        PlatformLog::Echo("log write failed: " + m_logFilePath, LogType::Error);
}

void LogWriter::Release() {
    std::lock_guard<std::mutex> lock(s_locker);
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

}  // namespace engine
