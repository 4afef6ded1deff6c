#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/time/Coroutine.h"
#include "packages/analytics/DependencyStatus.h"

namespace parkgame {

// Starts the analytics SDK: runs its dependency check before the first frame and, when every dependency is
// there, switches collection on and sets the user and session rules. Created on first use and kept across
// scene loads; an instance placed in a scene serves too, once it has had a frame.
//
// The check may answer on another thread. Its answer only touches the shared start-up record and the SDK's
// setters, never the component, so it is safe even when the component is gone by then.
class FirebaseSington : public engine::Behaviour {
    ENGINE_COMPONENT(FirebaseSington, engine::Behaviour)
public:
    static constexpr const char* kDefaultUserId = "parkgame-player";

    static inline engine::Ref<FirebaseSington> _sington;

    // The user id the SDK gets, the same on every device.
    std::string userId = kDefaultUserId;

    static void Describe(engine::TypeBuilder<FirebaseSington>& t) {
        t.field("userId", &FirebaseSington::userId);
        t.op("InitializeFirebase", &FirebaseSington::InitializeFirebase);
    }

    // The live start-up object; a new object named "FirebaseSington", kept across loads, when there is none.
    static FirebaseSington* Sington();
    static bool hasInitialize() { return false; }

    analytics::DependencyStatus dependencyStatus() const { return startUp_->status; }
    bool firebaseInitialized() const { return startUp_->initialized; }

    void InitializeFirebase();
    // Calls `action` after `seconds` of real time, whatever the time scale and whatever stops tweens. The
    // call belongs to this object and is lost with it.
    void CallAfterRealtime(float seconds, std::function<void()> action);

    void Start() override;
    void Update() override;

private:
    struct StartUp {
        std::atomic<analytics::DependencyStatus> status{analytics::DependencyStatus::UnavailableOther};
        std::atomic<bool> initialized{false};
    };

    static void Initialize(StartUp& startUp, const std::string& userId);
    static engine::Coroutine CallLater(float seconds, std::function<void()> action);

    std::shared_ptr<StartUp> startUp_ = std::make_shared<StartUp>();
};

} // namespace parkgame
