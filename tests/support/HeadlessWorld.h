#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/World.h"

namespace testsupport {

// A world without a window: build a scene, step frames with a fixed dt, run until something holds.
// Uses the same frame loop as the window build.
class HeadlessWorld {
public:
    explicit HeadlessWorld(float dt = 1.0f / 60.0f);
    // Steps a world that someone else owns (a battle driver's).
    HeadlessWorld(engine::World& world, float dt);
    ~HeadlessWorld();

    engine::World& world() { return *m_world; }
    float dt() const { return m_dt; }

    // Registers `build` as scene `index` and loads it now.
    void LoadScene(int index, std::function<void()> build);
    void LoadScene(int index);

    void Step(int frames = 1);
    // Steps until `done` holds or `maxFrames` have run; true when it held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);
    void RunSeconds(float seconds);

private:
    float m_dt;
    std::unique_ptr<engine::World> m_owned;
    engine::World* m_world;
};

// A fresh folder under the system temp dir, set as POOL_DATA_DIR for the test's lifetime.
class TempDataDir {
public:
    TempDataDir();
    ~TempDataDir();
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    std::string m_previous;
    bool m_hadPrevious = false;
};

}  // namespace testsupport
