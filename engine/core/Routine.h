#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

using RoutineId = uint64_t;

// What a suspended routine is waiting for.
struct RoutineWait {
    enum class Kind { None, Scaled, Real, NextFrame, FrameEnd, PhysicsStep, Until };
    Kind kind = Kind::None;
    double until = 0;       // time to wake (scaled or real seconds)
    int64_t frame = 0;      // frame in which the wait began
    int64_t physicsStep = 0;
    std::function<bool()> predicate;
};

namespace detail {
// The wait of whichever routine the scheduler is resuming; awaiters write their condition here.
RoutineWait*& CurrentWait();
std::coroutine_handle<>*& CurrentLeaf();
}  // namespace detail

// A C++20 coroutine driven by the frame loop. Start it with Component::StartRoutine; inside,
// `co_await Wait{t}`, `WaitReal{t}`, `NextFrame{}`, `FrameEnd{}`, `NextPhysicsStep{}`, `Until{f}`,
// or another Routine (which runs to its end before the caller goes on).
class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> parent;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (auto p = h.promise().parent) return p;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    ~Routine() {
        if (m_handle) m_handle.destroy();
    }
    bool Valid() const { return static_cast<bool>(m_handle); }
    bool Done() const { return !m_handle || m_handle.done(); }
    Handle handle() const { return m_handle; }

    // Awaiting a routine runs it as a sub-routine of the caller.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) noexcept {
        m_handle.promise().parent = caller;
        return m_handle;
    }
    void await_resume() noexcept {}

private:
    Handle m_handle;
};

// Base of the simple waits: records the condition and suspends.
template <class Derived>
struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) noexcept {
        if (RoutineWait* w = detail::CurrentWait()) {
            static_cast<const Derived*>(this)->Fill(*w);
            if (auto* leaf = detail::CurrentLeaf()) *leaf = h;
        }
    }
    void await_resume() const noexcept {}
};

struct Wait : WaitAwaiter<Wait> {
    explicit Wait(double s) : seconds(s) {}
    double seconds;
    void Fill(RoutineWait& w) const;
};
struct WaitReal : WaitAwaiter<WaitReal> {
    explicit WaitReal(double s) : seconds(s) {}
    double seconds;
    void Fill(RoutineWait& w) const;
};
struct NextFrame : WaitAwaiter<NextFrame> {
    void Fill(RoutineWait& w) const;
};
struct FrameEnd : WaitAwaiter<FrameEnd> {
    void Fill(RoutineWait& w) const;
};
struct NextPhysicsStep : WaitAwaiter<NextPhysicsStep> {
    void Fill(RoutineWait& w) const;
};
// Resumes once `predicate` holds. Pass a named predicate (`auto done = [&] {...}; co_await
// Until(done);`): GCC 12 destroys temporaries of a co_await expression twice, so a lambda written
// inline there would release its captures twice. Temporaries are refused at compile time. The copy
// lives on the heap behind a plain pointer and moves into the scheduler when the routine suspends.
struct Until : WaitAwaiter<Until> {
    template <class F>
    explicit Until(F& pred) : predicate(new std::function<bool()>(pred)) {}
    template <class F>
    explicit Until(const F& pred) : predicate(new std::function<bool()>(pred)) {}
    template <class F, class = std::enable_if_t<!std::is_lvalue_reference_v<F>>>
    Until(F&& temporary) = delete;
    std::function<bool()>* predicate;
    bool await_ready() {
        if (predicate && *predicate && (*predicate)()) {
            delete predicate;
            predicate = nullptr;
            return true;
        }
        return false;
    }
    void Fill(RoutineWait& w) const;
};

}  // namespace engine
