#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

enum class DebuggerType { Drawer = 0, Tracker = 1 };

// The base of the drawing aids: finds (or adds) one on an object, cleared for new use.
class DBERP : public engine::Component {
public:
    static DBERP* GetComponentWithType(DebuggerType type, engine::GameObject* go);
    virtual void Clear() = 0;
};

// Rays from an object's position, one per direction, each in its colour (the last colour past the
// end of the list, white with none).
class Drawer : public DBERP {
public:
    std::vector<engine::Vector3> m_RayDirs;
    std::vector<engine::Color> m_RayColors;
    engine::Handle<engine::Transform> m_TargetTransform;
    engine::Vector3 m_Point{0.0f};

    void SetRays(const std::vector<engine::Vector3>& dirs);
    void SetLineColors(const std::vector<engine::Color>& colors) { m_RayColors = colors; }
    void SetTransform(engine::Transform* t) { m_TargetTransform = t; }
    void Clear() override;
    void Update() override;
    engine::Color ColorOf(size_t i) const;
};

// A trail of an object's positions, sampled every few frames (0: only frame 0; -1: every frame).
class Tracker : public DBERP {
public:
    engine::Handle<engine::Transform> m_TargetTransform;
    engine::Vector3 m_LastTargetPoint{0.0f};
    int m_trackFrameCount = 5;
    std::vector<engine::Vector3> m_Points;
    engine::Color m_LineColor = engine::Colors::white;

    void SetTransform(engine::Transform* t) { m_TargetTransform = t; }
    void SetTrackFrameCount(int count) { m_trackFrameCount = count; }
    void SetColor(const engine::Color& c) { m_LineColor = c; }
    void Clear() override;
    void Update() override;
    // Whether frame number `frame` takes a sample.
    bool Due(long long frame) const;
    // Lines drawn in the last frame.
    int linesDrawn() const { return m_LinesDrawn; }

private:
    int m_LinesDrawn = 0;
};

}  // namespace game
