#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class Collider;
class Collision;
class Coroutine;
class CoroutineHandle;

// The frame passes a behaviour can be listed in.
enum class FramePass { Update = 0, LateUpdate = 1, FixedUpdate = 2, Gui = 3 };
constexpr int kFramePassCount = 4;

// A component that can be switched on and off, and the base of every game component.
class Behaviour : public Component {
    ENGINE_COMPONENT(Behaviour, Component)
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isEnabledForLifecycle() const override { return enabled_; }
    bool started() const { return started_; }

    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnGUI() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider* other) { (void)other; }
    virtual void OnTriggerStay(Collider* other) { (void)other; }
    virtual void OnTriggerExit(Collider* other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnAnimatorIK(int layerIndex) { (void)layerIndex; }
    // The scene editor's attach and reset call; the engine never makes it by itself.
    virtual void Reset() {}

    // Runs the coroutine up to its first wait at once; it then belongs to this behaviour and stops
    // when its object is deactivated or destroyed.
    CoroutineHandle StartCoroutine(Coroutine&& routine);
    void StopCoroutine(const CoroutineHandle& routine);
    void StopAllCoroutines();

    // Calls an operation of this component by name after `seconds` of game time.
    void Invoke(std::string_view operation, float seconds);
    void InvokeRepeating(std::string_view operation, float seconds, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view operation) const;

private:
    friend class World;
    bool enabled_ = true;
    bool started_ = false;
    bool waitingForStart_ = false;
    std::array<int, kFramePassCount> passSlots_{-1, -1, -1, -1};
};

} // namespace engine
