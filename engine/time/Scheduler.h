/*
 * Declares the registry of started coroutines and of calls delayed by name, with the record kept
 * for each. Behaviour's methods add and stop entries, and the frame loop calls the Run and Resume
 * passes that advance them.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Coroutine.h"

namespace engine {

struct CoroutineTask {
    std::uint64_t id = 0;
    Ref<Behaviour> owner;
    Coroutine::Handle root;
    // The innermost coroutine of the await chain, the one to resume; root is the one to destroy.
    std::coroutine_handle<> leaf;
    WaitState wait;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

// Runs the coroutines and the delayed calls by name of every behaviour.
class Scheduler {
public:
    static Scheduler& Get();

    CoroutineHandle Start(Behaviour& owner, Coroutine&& routine);
    void Stop(Behaviour& owner, const CoroutineHandle& routine);
    void StopCoroutines(Behaviour& owner);
    // Everything of a behaviour that is going away: coroutines and delayed calls.
    void Forget(Behaviour& owner);

    void Invoke(Behaviour& owner, std::string_view operation, double delay, double repeatRate);
    void CancelInvoke(const Behaviour& owner, std::string_view operation, bool all);
    bool IsInvoking(const Behaviour& owner, std::string_view operation, bool all) const;

    // The frame's places for them.
    void RunInvokes();
    void ResumeFrameWaits();
    void ResumeEndOfFrame();
    void ResumeFixedUpdate();

    void Clear();
    std::size_t runningCount() const;

private:
    struct DelayedCall {
        Ref<Behaviour> owner;
        std::string operation;
        double due;
        // Game seconds between calls; 0 makes the call run once.
        double repeatRate;
        bool cancelled = false;
    };

    void Resume(CoroutineTask& task);
    void StopWhere(const std::function<bool(const CoroutineTask&)>& stops);
    void Collect();
    void ResumeWhere(bool (*due)(const CoroutineTask&));

    // Held by pointer because promises keep the task's address, which must survive growth of the
    // vector.
    std::vector<std::unique_ptr<CoroutineTask>> tasks_;
    std::vector<DelayedCall> calls_;
    // 0 is kept for the invalid CoroutineHandle.
    std::uint64_t nextId_ = 1;
    // Depth of nested resumes and passes; tasks are collected only at 0.
    int resuming_ = 0;
};

} // namespace engine
