#pragma once
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/LoggerHelper.h"
#include "tests/support/HeadlessWorld.h"

namespace storagetest {

// Everything logged so far in the current data folder's daily file.
inline std::string LogText() {
    engine::LoggerHelper::Flush();
    if (!engine::LoggerHelper::writer()) return {};
    std::ifstream in(engine::LoggerHelper::writer()->logFilePath());
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Steps frames until `done` holds, at most a few seconds of wall time: file reads finish on
// another thread, which the headless frame clock would otherwise outrun.
inline bool StepUntil(testsupport::HeadlessWorld& hw, const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        hw.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace storagetest
