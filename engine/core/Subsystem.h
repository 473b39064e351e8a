#pragma once

namespace engine {

// A part of the engine that the frame loop drives: input, physics, drawing, audio.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void BeginFrame() {}              // input and events, before the frame hooks
    virtual void PhysicsStep(float dt) {}     // one fixed step, contacts delivered inside
    virtual void EndFrame() {}                // after late hooks and deferred work
    virtual void Draw() {}
    virtual void OnSceneUnloaded() {}
};

}  // namespace engine
