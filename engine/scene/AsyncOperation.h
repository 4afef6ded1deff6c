#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/time/Coroutine.h"

namespace engine {

// A background scene load. Progress climbs over several frames to 0.9; it holds there while
// activation is not allowed, and reaches 1 (done) when the scene activates.
class AsyncOperation {
public:
    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowSceneActivation_; }
    void setAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }
    int priority = 0;
    // Called once, when the load is done.
    void AddCompletedListener(std::function<void(AsyncOperation&)> listener);

    // co_await *operation (or co_await operation on its shared pointer) waits until it is done.
    struct Awaiter {
        const AsyncOperation* operation;
        bool await_ready() const noexcept { return operation->done_; }
        void await_suspend(Coroutine::Handle handle) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{this}; }

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    bool allowSceneActivation_ = true;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

inline AsyncOperation::Awaiter operator co_await(const std::shared_ptr<AsyncOperation>& operation) {
    return AsyncOperation::Awaiter{operation.get()};
}

} // namespace engine
