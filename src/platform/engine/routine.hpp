#pragma once
// Timed routines: C++20 coroutines owned by a component. They wait in scaled seconds (holding while
// the game is frozen), in realtime seconds, or for the next frame, and end with their object.
//
//   Routine CountdownText::Countdown() {
//       co_await waitSeconds(1.0f);   // game time: holds while paused
//   }
#include "platform/engine/coroutine.hpp"
#include "platform/engine/recycler.hpp"
#include <cstdint>
#include <exception>
#include <utility>

namespace eng {

class Time;

enum class WaitKind { None, Scaled, Realtime, NextFrame };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;              // scaled or real seconds, by kind
    std::uint64_t afterFrame = 0;  // NextFrame: resumes on a later frame than this one
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        // A routine's frame reuses the room of one that has ended (see recycler.hpp).
        static void* operator new(std::size_t bytes) { return recycler::take(bytes); }
        static void operator delete(void* p, std::size_t bytes) noexcept { recycler::give(p, bytes); }
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    bool done() const { return !m_handle || m_handle.done(); }
    // Resumes the routine if what it waits for has come; returns true while it still runs.
    bool tick(const Time& time);
    void resume() {
        if (!done()) m_handle.resume();
    }

private:
    void destroy() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

// The awaitable behind waitSeconds, waitRealtime and nextFrame.
struct Wait {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = state; }
    void await_resume() const noexcept {}
};

Wait waitSeconds(const Time& time, float seconds);
Wait waitRealtime(const Time& time, float seconds);
Wait nextFrame(const Time& time);

}  // namespace eng
