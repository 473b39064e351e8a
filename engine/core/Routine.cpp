/*
 * Turns each kind of wait into a RoutineWait record and ends routines that throw. The awaiters
 * write through the CurrentWait and CurrentLeaf slots while a routine suspends. Each Fill clears
 * the record first, so no deadline or predicate survives from an earlier wait.
 */
#include "engine/core/Routine.h"

#include "engine/core/LoggerHelper.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace detail {
// Returned by reference so the slot itself can be repointed; while it is null, awaiters record
// nothing.
RoutineWait*& CurrentWait() {
    static RoutineWait* w = nullptr;
    return w;
}
std::coroutine_handle<>*& CurrentLeaf() {
    static std::coroutine_handle<>* h = nullptr;
    return h;
}
}  // namespace detail

// Logs and swallows the exception. The routine then reaches its final suspend, so an awaiting
// parent resumes as after a normal end.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        LoggerHelper::Error(std::string("routine failed: ") + e.what(), false);
    } catch (...) {
        LoggerHelper::Error("routine failed with an unknown error", false);
    }
}

void Wait::Fill(RoutineWait& w) const {
    w = {};
    w.kind = RoutineWait::Kind::Scaled;
    w.until = Time::time() + seconds;
    w.frame = Time::frameCount();
}
void WaitReal::Fill(RoutineWait& w) const {
    w = {};
    w.kind = RoutineWait::Kind::Real;
    w.until = Time::unscaledTime() + seconds;
    w.frame = Time::frameCount();
}
void NextFrame::Fill(RoutineWait& w) const {
    w = {};
    w.kind = RoutineWait::Kind::NextFrame;
    w.frame = Time::frameCount();
}
void FrameEnd::Fill(RoutineWait& w) const {
    w = {};
    w.kind = RoutineWait::Kind::FrameEnd;
    w.frame = Time::frameCount();
}
void NextPhysicsStep::Fill(RoutineWait& w) const {
    w = {};
    w.kind = RoutineWait::Kind::PhysicsStep;
    w.physicsStep = World::Current() ? World::Current()->physicsStepCount() : 0;
}
void Until::Fill(RoutineWait& w) const {
    w = {};
    w.kind = RoutineWait::Kind::Until;
    if (predicate) {
        // The record takes over the predicate; the emptied heap copy is freed and its pointer
        // cleared, which needs the cast because Fill is const.
        w.predicate = std::move(*predicate);
        delete predicate;
        const_cast<Until*>(this)->predicate = nullptr;
    }
    w.frame = Time::frameCount();
}

}  // namespace engine
