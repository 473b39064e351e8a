/*
 * Steps an engine world by a fixed time per frame, and points POOL_DATA_DIR at a temporary folder
 * while a TempDataDir lives. Stepping and scene loading go through m_world, whether the world is
 * owned or borrowed. The variable is process-wide, so nested TempDataDirs must end in reverse
 * order.
 */
#include "tests/support/HeadlessWorld.h"

#include <cstdlib>
#include <filesystem>
#include <random>

#include "engine/core/LoggerHelper.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"

namespace testsupport {

HeadlessWorld::HeadlessWorld(float dt) : m_dt(dt), m_owned(std::make_unique<engine::World>()), m_world(m_owned.get()) {}
// m_owned stays null here, so the caller's world must outlive this object's use.
HeadlessWorld::HeadlessWorld(engine::World& world, float dt) : m_dt(dt), m_world(&world) {}
HeadlessWorld::~HeadlessWorld() { m_owned.reset(); }

void HeadlessWorld::LoadScene(int index, std::function<void()> build) {
    engine::SceneManager::RegisterScene(index, "Test" + std::to_string(index), [build](engine::Scene&) { build(); });
    m_world->LoadSceneNow(index);
}

void HeadlessWorld::LoadScene(int index) { m_world->LoadSceneNow(index); }

void HeadlessWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) m_world->Frame(m_dt);
}

// `done` is tested before each frame and once after the last, so maxFrames 0 still tests it.
bool HeadlessWorld::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        m_world->Frame(m_dt);
    }
    return done();
}

void HeadlessWorld::RunSeconds(float seconds) {
    // Rounds to the nearest frame: 0.11 s at 1/60 is 6.6 frames, so 7 run.
    const int frames = static_cast<int>(seconds / m_dt + 0.5f);
    Step(frames);
}

TempDataDir::TempDataDir() {
    std::random_device rd;
    m_path = (std::filesystem::temp_directory_path() / ("pool-test-" + std::to_string(rd()) + std::to_string(rd())))
                 .string();
    std::filesystem::create_directories(m_path);
    if (const char* prev = std::getenv("POOL_DATA_DIR")) {
        // Copied because the setenv below may invalidate getenv's pointer.
        m_previous = prev;
        m_hadPrevious = true;
    }
    setenv("POOL_DATA_DIR", m_path.c_str(), 1);
    engine::KeyValueStore::ResetInstance();
    engine::LoggerHelper::ResetForTests();
}

TempDataDir::~TempDataDir() {
    engine::KeyValueStore::ResetInstance();
    engine::LoggerHelper::ResetForTests();
    if (m_hadPrevious) setenv("POOL_DATA_DIR", m_previous.c_str(), 1);
    else unsetenv("POOL_DATA_DIR");
    // With an error_code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

}  // namespace testsupport
