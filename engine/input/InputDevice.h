#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Types.h"
#include "engine/input/InputAxes.h"
#include "engine/input/InputChange.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// The simulated phone: its keys, touches, pointer, accelerometer and named axes, as the frame sees
// them. Changes apply at the start of a frame. Each key, finger, axis and the accelerometer change at
// most once a frame, so that every press, release and touch phase is seen by one whole frame: a
// second change waits for the next frame (moves of a finger merge instead).
class InputDevice {
public:
    // Waits for the start of the next frame.
    void Queue(InputChange change);
    bool hasQueuedChanges() const { return !queue_.empty(); }
    bool IsFingerInUse(int fingerId) const;

    // Last frame's flags and finished touches go; then the queued changes apply.
    void BeginFrame(double now);
    // Whether a change can be made in this frame; Apply keeps one that cannot for the next frame.
    bool Accepts(const InputChange& change) const;
    void Apply(const InputChange& change);
    // Once every change of the frame is in: button 0 and the pointer follow the touches, and the
    // axes read the keys.
    void FinishFrameStart(float deltaTime);

    bool held(KeyCode key) const;
    bool heldBefore(KeyCode key) const;
    bool anyHeld() const;
    bool anyWentDown() const;
    const std::vector<Touch>& touches() const { return touches_; }
    Vector2 pointer() const { return pointer_; }
    Vector2 scrollDelta() const { return scrollDelta_; }
    Vector3 acceleration() const { return acceleration_; }
    const InputAxes& axes() const { return axes_; }

private:
    struct TrackedTouch {
        Touch touch;
        double changedAt = 0;
        bool changedThisFrame = false;
    };
    using Keys = std::array<bool, kKeyCodeLimit>;

    TrackedTouch* FindTouch(int fingerId);
    const TrackedTouch* FindTouch(int fingerId) const;
    void ApplyKey(const InputChange& change);
    void BeginTouch(const InputChange& change);
    void MoveTouch(const InputChange& change);
    void FinishTouch(const InputChange& change, TouchPhase phase);
    void ApplyAxis(const InputChange& change);
    void ApplyAcceleration(const InputChange& change);
    bool AnyFingerDown() const;

    std::vector<InputChange> queue_;
    double now_ = 0;
    Keys pressed_{};
    Keys held_{};
    Keys heldBefore_{};
    Keys keyChanged_{};
    std::vector<TrackedTouch> tracked_;
    std::vector<Touch> touches_;
    Vector2 pointer_{0, 0};
    Vector2 pointerBefore_{0, 0};
    Vector2 scrollDelta_{0, 0};
    // A phone lying face up on a table.
    Vector3 acceleration_{0, 0, -1};
    bool accelerationChanged_ = false;
    InputAxes axes_;
    std::vector<std::string> changedAxes_;
};

} // namespace engine
