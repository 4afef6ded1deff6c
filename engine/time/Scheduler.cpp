/*
 * Runs coroutines and delayed calls at set points of the frame. Start takes over a coroutine's
 * frame, ties it to a CoroutineTask and resumes it at once; each wait it reaches stores a
 * WaitState in the task through detail::Suspend, which the later Resume passes test. Awaiting
 * another coroutine makes that one the task's leaf until it ends. Coroutine code may start and
 * stop tasks while tasks_ is being walked, so Collect runs only when resuming_ is 0. CancelInvoke
 * likewise only marks calls, and RunInvokes erases them after its loop.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"

namespace engine {

Scheduler& Scheduler::Get() {
    static Scheduler scheduler;
    return scheduler;
}

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
    // Without this check a self-move would destroy the coroutine it should keep.
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Coroutine::~Coroutine() {
    // After Release the handle is empty, so a frame handed to the scheduler is not destroyed a
    // second time here.
    if (handle_) {
        handle_.destroy();
    }
}

// Puts the awaited coroutine into the parent's task and returns its handle, which makes it run
// straight away. From then on the task resumes this leaf, not the parent, until FinalAwaiter
// switches back.
std::coroutine_handle<> Coroutine::await_suspend(Handle parent) noexcept {
    CoroutineTask* task = parent.promise().task;
    handle_.promise().task = task;
    handle_.promise().continuation = parent;
    if (task != nullptr) {
        task->leaf = handle_;
    }
    return handle_;
}

std::coroutine_handle<> Coroutine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    CoroutineTask* task = promise.task;
    // A nested coroutine hands control back to the one awaiting it. If the task was stopped
    // meanwhile, the parent must not run on, so the whole task counts as finished and Resume
    // destroys it from the root.
    if (promise.continuation && task != nullptr && !task->stopped) {
        task->leaf = promise.continuation;
        return promise.continuation;
    }
    if (task != nullptr) {
        task->finished = true;
    }
    return std::noop_coroutine();
}

void Coroutine::promise_type::unhandled_exception() {
    try {
        // Rethrowing lets the catch clauses sort the exception by type; nothing escapes to the
        // code that resumed the coroutine.
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& error) {
        Debug::LogException(error, task != nullptr ? task->owner.get() : nullptr);
    } catch (...) {
        Debug::LogError("A coroutine ended with an unknown exception");
    }
    if (task != nullptr) {
        // Ends the whole chain: FinalAwaiter sees the flag and does not continue the awaiting
        // coroutine after a failure.
        task->stopped = true;
    }
}

namespace detail {

void Suspend(Coroutine::Handle handle, WaitState wait) {
    CoroutineTask* task = handle.promise().task;
    if (task == nullptr) {
        return;
    }
    // Every wait gets its frame number here, so the wait types need not set it; ResumeFrameWaits
    // compares against it.
    wait.frame = Time::frameCount();
    task->wait = std::move(wait);
    task->leaf = handle;
}

void StartCoroutineFrom(Component& owner, Coroutine&& routine) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(&owner)) {
        behaviour->StartCoroutine(std::move(routine));
    }
}

} // namespace detail

namespace {
WaitState Wait(WaitKind kind, double until = 0, std::function<bool()> ready = {}) {
    WaitState wait;
    wait.kind = kind;
    wait.until = until;
    wait.ready = std::move(ready);
    return wait;
}
} // namespace

void NextFrame::await_suspend(Coroutine::Handle handle) const {
    detail::Suspend(handle, Wait(WaitKind::NextFrame));
}
void EndOfFrame::await_suspend(Coroutine::Handle handle) const {
    detail::Suspend(handle, Wait(WaitKind::EndOfFrame));
}
void WaitForFixedUpdate::await_suspend(Coroutine::Handle handle) const {
    detail::Suspend(handle, Wait(WaitKind::FixedUpdate));
}
void WaitForSeconds::await_suspend(Coroutine::Handle handle) const {
    // The deadline is fixed when the wait starts. Inside a fixed step timeAsDouble gives the
    // step's time, so the wait counts from there.
    detail::Suspend(handle, Wait(WaitKind::GameSeconds, Time::timeAsDouble() + seconds));
}
void WaitForSecondsRealtime::await_suspend(Coroutine::Handle handle) const {
    detail::Suspend(handle, Wait(WaitKind::RealSeconds, Time::realtimeSinceStartup() + seconds));
}
void WaitUntil::await_suspend(Coroutine::Handle handle) const {
    detail::Suspend(handle, Wait(WaitKind::Until, 0, predicate));
}
void WaitWhile::await_suspend(Coroutine::Handle handle) const {
    // The lambda holds its own copy of the predicate, so the stored wait does not depend on this
    // awaiter.
    auto whileTrue = predicate;
    detail::Suspend(handle, Wait(WaitKind::Until, 0, [whileTrue] { return !whileTrue(); }));
}

// Runs the coroutine up to its first wait before returning. An empty routine or an inactive game
// object gives an invalid handle, and in the latter case the frame stays with the caller's
// Coroutine.
CoroutineHandle Scheduler::Start(Behaviour& owner, Coroutine&& routine) {
    if (!routine.valid()) {
        return {};
    }
    if (!owner.gameObject()->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + owner.name() + "' is inactive!",
                        &owner);
        return {};
    }
    auto task = std::make_unique<CoroutineTask>();
    task->id = nextId_++;
    task->owner = &owner;
    task->root = routine.Release();
    task->root.promise().task = task.get();
    task->leaf = task->root;
    CoroutineTask& started = *task;
    tasks_.push_back(std::move(task));
    // Made before Resume, because a coroutine that ends without waiting may have its task erased
    // there.
    CoroutineHandle handle(started.id);
    Resume(started);
    return handle;
}

void Scheduler::Resume(CoroutineTask& task) {
    // Cleared before resuming, since the coroutine stores its next wait during resume().
    task.wait = {};
    // Keeps StopWhere from destroying the frame while its own code is executing.
    task.running = true;
    ++resuming_;
    task.leaf.resume();
    --resuming_;
    task.running = false;
    // Reached when the coroutine ended, threw or was stopped during this run. Destroying the root
    // also frees nested coroutines whose Coroutine objects live in the awaiting frame.
    if ((task.finished || task.stopped) && task.root) {
        task.root.destroy();
        task.root = {};
        task.finished = true;
    }
    // When one coroutine starts another, the inner Resume leaves the count at 1 or more, so tasks
    // are erased only after the outermost one has returned.
    if (resuming_ == 0) {
        Collect();
    }
}

void Scheduler::Collect() {
    std::erase_if(tasks_, [](const auto& task) { return !task->root; });
}

void Scheduler::StopWhere(const std::function<bool(const CoroutineTask&)>& stops) {
    for (auto& task : tasks_) {
        if (!task->root || !stops(*task)) {
            continue;
        }
        task->stopped = true;
        // A running coroutine is destroyed once it reaches its next wait.
        if (!task->running) {
            task->root.destroy();
            task->root = {};
        }
    }
    // During a pass the stopped task stays in tasks_ with an empty root, which keeps the indices
    // of ResumeWhere valid.
    if (resuming_ == 0) {
        Collect();
    }
}

void Scheduler::Stop(Behaviour& owner, const CoroutineHandle& routine) {
    // Both must match, so a behaviour cannot stop another's coroutine. An invalid handle has id 0,
    // which no task gets.
    StopWhere([&](const CoroutineTask& task) { return task.id == routine.id() && task.owner.get() == &owner; });
}

void Scheduler::StopCoroutines(Behaviour& owner) {
    Ref<Behaviour> handle(&owner);
    StopWhere([&](const CoroutineTask& task) { return task.owner.SameAs(handle); });
}

void Scheduler::Forget(Behaviour& owner) {
    StopCoroutines(owner);
    CancelInvoke(owner, "", true);
}

void Scheduler::ResumeWhere(bool (*due)(const CoroutineTask&)) {
    ++resuming_;
    // Coroutines started during the pass land beyond this count and are not tested until a later
    // one. The loop goes by index because adding them may reallocate tasks_.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        CoroutineTask& task = *tasks_[i];
        if (!task.root || task.running || task.stopped || task.finished) {
            continue;
        }
        bool ready = false;
        try {
            ready = due(task);
        } catch (const std::exception& error) {
            Debug::LogException(error, task.owner.get());
            // A condition that throws ends its coroutine; left in place it would be evaluated
            // again every frame.
            task.stopped = true;
            task.root.destroy();
            task.root = {};
            continue;
        }
        if (ready) {
            Resume(task);
        }
    }
    --resuming_;
    if (resuming_ == 0) {
        Collect();
    }
}

void Scheduler::ResumeFrameWaits() {
    ResumeWhere([](const CoroutineTask& task) {
        const WaitState& wait = task.wait;
        // A wait begun in frame 5 is first tested in frame 6, even a WaitForSeconds of 0.
        if (Time::frameCount() <= wait.frame) {
            return false;
        }
        switch (wait.kind) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameSeconds:
            return Time::timeAsDouble() >= wait.until;
        case WaitKind::RealSeconds:
            return Time::realtimeSinceStartup() >= wait.until;
        case WaitKind::Until:
            return wait.ready();
        default:
            return false;
        }
    });
}

void Scheduler::ResumeEndOfFrame() {
    // No frame check here: a wait begun earlier in the frame ends in the same frame. Each task is
    // visited once, so one that waits again during the pass stays until the next frame.
    ResumeWhere([](const CoroutineTask& task) { return task.wait.kind == WaitKind::EndOfFrame; });
}

void Scheduler::ResumeFixedUpdate() {
    // Called once per fixed step, so a frame with several steps can resume the same coroutine
    // several times and a frame without steps not at all.
    ResumeWhere([](const CoroutineTask& task) { return task.wait.kind == WaitKind::FixedUpdate; });
}

void Scheduler::Invoke(Behaviour& owner, std::string_view operation, double delay, double repeatRate) {
    calls_.push_back({Ref<Behaviour>(&owner), std::string(operation), Time::timeAsDouble() + delay, repeatRate});
}

void Scheduler::CancelInvoke(const Behaviour& owner, std::string_view operation, bool all) {
    for (DelayedCall& call : calls_) {
        if (call.owner.get() == &owner && (all || call.operation == operation)) {
            // Only marked, because this may be called from an operation that RunInvokes is
            // running.
            call.cancelled = true;
        }
    }
}

bool Scheduler::IsInvoking(const Behaviour& owner, std::string_view operation, bool all) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& call) {
        return !call.cancelled && call.owner.get() == &owner && (all || call.operation == operation);
    });
}

void Scheduler::RunInvokes() {
    const double now = Time::timeAsDouble();
    // Calls added by the operations below wait for the next frame, even with a delay of 0.
    const std::size_t count = calls_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (calls_[i].cancelled || calls_[i].due > now) {
            continue;
        }
        Behaviour* owner = calls_[i].owner.get();
        if (owner == nullptr) {
            calls_[i].cancelled = true;
            continue;
        }
        // A copy, since the operation may add calls and reallocate calls_.
        std::string operationName = calls_[i].operation;
        if (calls_[i].repeatRate > 0) {
            // Counts from the due time, not from now, so lateness does not add up: due at 1.0 with
            // a rate of 0.5 and run at 1.01, the next call is due at 1.5.
            calls_[i].due += calls_[i].repeatRate;
        } else {
            // Marked before the call, so IsInvoking already answers false for it inside the
            // operation.
            calls_[i].cancelled = true;
        }
        const OperationInfo* operation = owner->GetType().FindOperation(operationName);
        if (operation == nullptr) {
            Debug::LogError("Trying to Invoke method: " + owner->GetType().name() + "." + operationName +
                                " couldn't be called.",
                            owner);
            continue;
        }
        World::Get().CallGuarded(owner, [&] { operation->invoke(*owner, Value{}); });
    }
    std::erase_if(calls_, [](const DelayedCall& call) { return call.cancelled || !call.owner; });
}

void Scheduler::Clear() {
    for (auto& task : tasks_) {
        if (task->root && !task->running) {
            task->root.destroy();
        }
    }
    // nextId_ is not reset, so a handle from before cannot match a coroutine started later.
    tasks_.clear();
    calls_.clear();
}

std::size_t Scheduler::runningCount() const {
    return std::count_if(tasks_.begin(), tasks_.end(), [](const auto& task) { return task->root && !task->stopped; });
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine&& routine) {
    return Scheduler::Get().Start(*this, std::move(routine));
}
void Behaviour::StopCoroutine(const CoroutineHandle& routine) {
    Scheduler::Get().Stop(*this, routine);
}
void Behaviour::StopAllCoroutines() {
    Scheduler::Get().StopCoroutines(*this);
}

void Behaviour::Invoke(std::string_view operation, float seconds) {
    Scheduler::Get().Invoke(*this, operation, seconds, 0);
}

void Behaviour::InvokeRepeating(std::string_view operation, float seconds, float repeatRate) {
    // RunInvokes takes a rate of 0 as a single call, so such a rate is refused here.
    if (repeatRate <= 0.00001f) {
        Debug::LogError("InvokeRepeating: the repeat rate has to be greater than 0", this);
        return;
    }
    Scheduler::Get().Invoke(*this, operation, seconds, repeatRate);
}

void Behaviour::CancelInvoke() {
    Scheduler::Get().CancelInvoke(*this, "", true);
}
void Behaviour::CancelInvoke(std::string_view operation) {
    Scheduler::Get().CancelInvoke(*this, operation, false);
}
bool Behaviour::IsInvoking() const {
    return Scheduler::Get().IsInvoking(*this, "", true);
}
bool Behaviour::IsInvoking(std::string_view operation) const {
    return Scheduler::Get().IsInvoking(*this, operation, false);
}

} // namespace engine
