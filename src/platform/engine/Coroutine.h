#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/engine/FramePool.h"

namespace bw {

class Scheduler;

// What a suspended sequence waits for.
struct WaitCondition {
    enum class Kind { None, Frame, EndOfFrame, GameSeconds, RealSeconds, Until, Sequence };
    Kind kind = Kind::None;
    double until = 0;                 // GameSeconds / RealSeconds: the moment it is over
    std::function<bool()> predicate;  // Until: resume once it answers true
    uint64_t sequence = 0;            // Sequence: resume once that sequence has ended
    uint64_t since = 0;               // the frame in which the wait began
};

// A handle to a running timed sequence; 0 means none.
struct CoroutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const CoroutineHandle&) const = default;
};

// The return type of a timed sequence:
//     Coroutine Blink() { co_await Wait::Seconds(0.7f); ... }
// Started with Component::StartCoroutine, which runs the body up to its first
// wait inside the call. A Coroutine that is never started is simply discarded.
class [[nodiscard]] Coroutine {
public:
    struct promise_type {
        WaitCondition wait;
        Scheduler* scheduler = nullptr;
        uint64_t id = 0;
        std::exception_ptr error;

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        // Frames come from a pool, so sequences started together sit together
        // in memory and a frame step that resumes many reads them in order.
        static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { FramePool::Free(frame, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine(Coroutine&& o) noexcept : _handle(std::exchange(o._handle, nullptr)) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(o._handle, nullptr);
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    ~Coroutine() {
        if (_handle) _handle.destroy();
    }

    // Hands the frame over to the scheduler.
    Handle Release() { return std::exchange(_handle, nullptr); }

    // `co_await Other();` inside a sequence starts Other as a sequence of the
    // same component and waits until it ends.
    struct NestedAwaiter {
        Coroutine* nested;
        uint64_t started = 0;
        bool await_ready() const noexcept { return false; }
        // Resumes the outer sequence at once when the nested one ended without waiting.
        bool await_suspend(Handle outer);
        void await_resume() {}
    };
    NestedAwaiter operator co_await() && { return NestedAwaiter{this}; }

private:
    explicit Coroutine(Handle h) : _handle(h) {}
    Handle _handle;
};

namespace detail {
struct WaitAwaiter {
    WaitCondition condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

// The waits a sequence can make. Every wait but EndOfFrame resumes no earlier
// than the next frame.
struct Wait {
    // One frame.
    static detail::WaitAwaiter Frame() { return Of(WaitCondition::Kind::Frame); }
    // After rendering of this frame.
    static detail::WaitAwaiter EndOfFrame() { return Of(WaitCondition::Kind::EndOfFrame); }
    // Seconds of game time: stands still while the time scale is 0.
    static detail::WaitAwaiter Seconds(float seconds);
    // Seconds of real time: runs on while the time scale is 0.
    static detail::WaitAwaiter RealSeconds(float seconds);
    // Checked once a frame in the sequence step.
    static detail::WaitAwaiter Until(std::function<bool()> predicate);
    static detail::WaitAwaiter While(std::function<bool()> predicate);
    // Until the sequence behind the handle has ended (at once if it already has).
    static detail::WaitAwaiter For(CoroutineHandle sequence);

private:
    static detail::WaitAwaiter Of(WaitCondition::Kind kind) {
        WaitCondition c;
        c.kind = kind;
        return {c};
    }
};

}  // namespace bw
