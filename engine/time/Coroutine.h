#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class AsyncOperation;
struct CoroutineTask;

// A resumable task: a member function returning Coroutine and using co_await on the waits below.
// Behaviour::StartCoroutine runs it; a coroutine can also co_await another one, which runs inside it.
class Coroutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        CoroutineTask* task = nullptr;
        std::coroutine_handle<> continuation;

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Coroutine() = default;
    explicit Coroutine(Handle handle) : handle_(handle) {}
    Coroutine(Coroutine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Coroutine& operator=(Coroutine&& other) noexcept;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine();

    bool valid() const { return static_cast<bool>(handle_); }
    // Gives the frame to the scheduler.
    Handle Release() {
        Handle handle = handle_;
        handle_ = {};
        return handle;
    }

    // Awaiting a coroutine runs it inside the awaiting one until it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// What a suspended coroutine waits for.
enum class WaitKind { Resume, NextFrame, GameSeconds, RealSeconds, Until, EndOfFrame, FixedUpdate };

struct WaitState {
    WaitKind kind = WaitKind::Resume;
    double until = 0;
    int frame = 0;
    std::function<bool()> ready;
};

namespace detail {
void Suspend(Coroutine::Handle handle, WaitState wait);
}

// Base of the waits: stores the wait in the coroutine's task and suspends.
struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

struct NextFrame : WaitAwaiter {
    void await_suspend(Coroutine::Handle handle) const;
};

struct EndOfFrame : WaitAwaiter {
    void await_suspend(Coroutine::Handle handle) const;
};

struct WaitForFixedUpdate : WaitAwaiter {
    void await_suspend(Coroutine::Handle handle) const;
};

// Game seconds: stopped while the time scale is 0.
struct WaitForSeconds : WaitAwaiter {
    float seconds = 0;
    explicit WaitForSeconds(float s) : seconds(s) {}
    void await_suspend(Coroutine::Handle handle) const;
};

struct WaitForSecondsRealtime : WaitAwaiter {
    float seconds = 0;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    void await_suspend(Coroutine::Handle handle) const;
};

// Checked once a frame, from the next frame on.
struct WaitUntil : WaitAwaiter {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    void await_suspend(Coroutine::Handle handle) const;
};

struct WaitWhile : WaitAwaiter {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    void await_suspend(Coroutine::Handle handle) const;
};

// Identifies a started coroutine for StopCoroutine.
class CoroutineHandle {
public:
    CoroutineHandle() = default;
    explicit CoroutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    bool valid() const { return id_ != 0; }

private:
    std::uint64_t id_ = 0;
};

} // namespace engine
