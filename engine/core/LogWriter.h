#pragma once
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

enum LogLevel : unsigned {
    LOG_NONE = 0,
    LOG_DEBUG = 1,
    LOG_INFO = 2,
    LOG_WARNING = 4,
    LOG_ERROR = 8,
    LOG_EXCEPT = 16,
    LOG_CRITICAL = 32,
};

// Appends log lines to the day's file under <data folder>/log/, off the frame loop.
class LogWriter {
public:
    explicit LogWriter(const std::string& persistentDataPath);
    ~LogWriter();

    // Hands the line to the worker and returns at once.
    void WriteLog(const std::string& text, LogLevel level, bool echo);
    // Waits until every line handed over so far is on disk.
    void Flush();
    void Release();
    void UploadTodayLog() {}

    const std::string& logFilePath() const { return m_logFilePath; }
    bool hasFile() const { return m_file != nullptr; }

private:
    struct Entry {
        std::string text;
        LogLevel level;
        bool echo;
    };
    void Write(const Entry& e);
    void Run();

    std::string m_logPath;
    std::string m_logFileName = "log_{0}.txt";
    std::string m_logFilePath;
    std::FILE* m_file = nullptr;

    // A one-worker pool: lines reach the file in the order they were logged.
    static std::mutex s_locker;
    std::mutex m_queueMutex;
    std::condition_variable m_cv, m_idle;
    std::deque<Entry> m_queue;
    bool m_busy = false, m_stop = false;
    std::thread m_worker;
};

}  // namespace engine
