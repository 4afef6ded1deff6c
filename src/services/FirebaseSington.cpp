/*
 * Brings up analytics from Start: the dependency check answers through a callback, which records
 * the status and, on success, runs Initialize. Both results live in the shared StartUp record,
 * which the component's getters read. Sington() and Update() keep the static reference filled.
 */
#include "src/services/FirebaseSington.h"

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "packages/analytics/Analytics.h"
#include "packages/analytics/PredefinedNames.h"

namespace parkgame {

namespace {

constexpr std::chrono::seconds kMinimumSessionDuration{10};
constexpr std::chrono::minutes kSessionTimeout{30};

} // namespace

// Does not search the scenes: a placed instance is returned only after its Update has stored it.
FirebaseSington* FirebaseSington::Sington() {
    if (!_sington) {
        auto object = engine::GameObject::Create("FirebaseSington");
        _sington = object->AddComponent<FirebaseSington>();
        engine::Object::DontDestroyOnLoad(object.get());
    }
    return _sington.get();
}

// Applies the settings at once with the current userId, without running the dependency check.
void FirebaseSington::InitializeFirebase() {
    Initialize(*startUp_, userId);
}

void FirebaseSington::CallAfterRealtime(float seconds, std::function<void()> action) {
    StartCoroutine(CallLater(seconds, std::move(action)));
}

void FirebaseSington::Start() {
    analytics::Analytics::CheckAndFixDependenciesAsync(
        [startUp = startUp_, id = userId](analytics::DependencyStatus status) {
            startUp->status = status;
            if (status == analytics::DependencyStatus::Available) {
                Initialize(*startUp, id);
                return;
            }
            engine::Debug::LogError("Could not resolve all analytics dependencies: " + engine::EnumToString(status));
        });
}

void FirebaseSington::Update() {
    // Takes over only an empty reference, so a live holder is not displaced.
    if (!_sington) {
        _sington = this;
    }
}

void FirebaseSington::Initialize(StartUp& startUp, const std::string& userId) {
    engine::Debug::Log("Enabling data collection.");
    analytics::Analytics::SetAnalyticsCollectionEnabled(true);
    engine::Debug::Log("Set user properties.");
    analytics::Analytics::SetUserProperty(analytics::kUserPropertySignUpMethod, "Google");
    analytics::Analytics::SetUserId(userId);
    analytics::Analytics::SetMinimumSessionDuration(kMinimumSessionDuration);
    analytics::Analytics::SetSessionTimeoutDuration(kSessionTimeout);
    // Set last, so a reader who sees true knows the setters above have returned.
    startUp.initialized = true;
}

// Parameters are taken by value because the coroutine outlives the caller's arguments while it
// waits.
engine::Coroutine FirebaseSington::CallLater(float seconds, std::function<void()> action) {
    co_await engine::WaitForSecondsRealtime{seconds};
    action();
}

} // namespace parkgame
