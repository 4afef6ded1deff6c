/*
 * Collects changes to a simulated device and turns them into one consistent state per frame. The
 * order of calls matters: BeginFrame ages the old state and applies the queue, more changes may
 * then come through Apply, and FinishFrameStart derives the held keys, the touch list, the pointer
 * and the axes. Key and touch queries read what that last step left, so they do not show a change
 * before it. A change that may not happen yet goes back into the queue for the next frame.
 */
#include "engine/input/InputDevice.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/log/Debug.h"

namespace engine {

namespace {

using Kind = InputChange::Kind;

// Value 0 and values from kKeyCodeLimit up have no place in the key arrays. Any key from a change
// or a query must pass this test before it is used as an index.
bool IsSlot(KeyCode key) {
    const int slot = static_cast<int>(key);
    return slot > 0 && slot < kKeyCodeLimit;
}

// A finished touch stays tracked until the next BeginFrame so that its last phase can be seen, but
// it no longer counts as a finger down.
bool IsFinished(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

} // namespace

void InputDevice::Queue(InputChange change) {
    queue_.push_back(std::move(change));
}

// A start still waiting in the queue counts as well, so an id is taken from the moment its touch
// is queued. A finished touch keeps its id until the next BeginFrame.
bool InputDevice::IsFingerInUse(int fingerId) const {
    const bool tracked = std::any_of(tracked_.begin(), tracked_.end(), [fingerId](const TrackedTouch& tracked) {
        return tracked.touch.fingerId == fingerId;
    });
    return tracked || std::any_of(queue_.begin(), queue_.end(), [fingerId](const InputChange& change) {
               return change.kind == Kind::BeginTouch && change.fingerId == fingerId;
           });
}

void InputDevice::BeginFrame(double now) {
    now_ = now;
    // Must be saved before FinishFrameStart rebuilds held_; a press is a key that is in held_ but
    // not here.
    heldBefore_ = held_;
    keyChanged_.fill(false);
    changedAxes_.clear();
    accelerationChanged_ = false;
    // Runs before the queue is applied, so that a waiting start with the same finger id finds the
    // id free.
    std::erase_if(tracked_, [](const TrackedTouch& tracked) { return IsFinished(tracked.touch.phase); });
    for (TrackedTouch& tracked : tracked_) {
        tracked.changedThisFrame = false;
        // MoveTouch relies on this phase to recognise the first move of a frame.
        tracked.touch.phase = TouchPhase::Stationary;
        tracked.touch.deltaPosition = {0, 0};
        // The subtraction is done in double and only the small difference is narrowed, which keeps
        // short times exact when the clock is large.
        tracked.touch.deltaTime = static_cast<float>(now - tracked.changedAt);
    }
    pointerBefore_ = pointer_;
    scrollDelta_ = {0, 0};
    std::vector<InputChange> queued;
    // Apply may push a change back into queue_. Looping over queue_ itself would break the
    // iterators and meet the waiting changes again in the same frame.
    queued.swap(queue_);
    for (const InputChange& change : queued) {
        Apply(change);
    }
}

// Checks only whether the target has already changed in this frame. A key without a slot, an
// unknown axis or a finger that is not down is accepted, so that Apply can drop it instead of
// letting it wait forever.
bool InputDevice::Accepts(const InputChange& change) const {
    const TrackedTouch* touch = FindTouch(change.fingerId);
    switch (change.kind) {
    case Kind::PressKey:
    case Kind::ReleaseKey:
        return !IsSlot(change.key) || !keyChanged_[static_cast<std::size_t>(change.key)];
    case Kind::BeginTouch:
    case Kind::EndTouch:
    case Kind::CancelTouch:
        // When start, end and a new start of one finger are queued together, they apply in three
        // successive frames.
        return touch == nullptr || !touch->changedThisFrame;
    case Kind::MoveTouch:
        // Moves within a frame merge; only a finger that was lifted must wait.
        return touch == nullptr || !IsFinished(touch->touch.phase);
    case Kind::SetAxis:
    case Kind::ClearAxis:
        return std::find(changedAxes_.begin(), changedAxes_.end(), change.axis) == changedAxes_.end();
    case Kind::SetAcceleration:
        return !accelerationChanged_;
    case Kind::MoveMouse:
    case Kind::ScrollMouse:
        return true;
    }
    return true;
}

void InputDevice::Apply(const InputChange& change) {
    if (!Accepts(change)) {
        // Changes that wait are appended as they are met, so they keep their order among
        // themselves.
        queue_.push_back(change);
        return;
    }
    switch (change.kind) {
    case Kind::PressKey:
    case Kind::ReleaseKey:
        ApplyKey(change);
        return;
    case Kind::BeginTouch:
        BeginTouch(change);
        return;
    case Kind::MoveTouch:
        MoveTouch(change);
        return;
    case Kind::EndTouch:
        FinishTouch(change, TouchPhase::Ended);
        return;
    case Kind::CancelTouch:
        FinishTouch(change, TouchPhase::Canceled);
        return;
    case Kind::SetAxis:
    case Kind::ClearAxis:
        ApplyAxis(change);
        return;
    case Kind::SetAcceleration:
        ApplyAcceleration(change);
        return;
    case Kind::MoveMouse:
        // The last position in a frame wins, whereas scroll amounts add up. While a touch is
        // tracked, FinishFrameStart puts its position in place of this one.
        pointer_ = change.position;
        return;
    case Kind::ScrollMouse:
        scrollDelta_ += change.position;
        return;
    }
}

void InputDevice::ApplyKey(const InputChange& change) {
    if (!IsSlot(change.key)) {
        return;
    }
    const auto slot = static_cast<std::size_t>(change.key);
    const bool pressed = change.kind == Kind::PressKey;
    // Without a real change the mark stays clear, so pressing a key that is already down does not
    // delay a release queued behind it.
    if (pressed_[slot] == pressed) {
        return;
    }
    pressed_[slot] = pressed;
    keyChanged_[slot] = true;
}

const InputDevice::TrackedTouch* InputDevice::FindTouch(int fingerId) const {
    auto found = std::find_if(tracked_.begin(), tracked_.end(),
                              [fingerId](const TrackedTouch& tracked) { return tracked.touch.fingerId == fingerId; });
    return found == tracked_.end() ? nullptr : &*found;
}

InputDevice::TrackedTouch* InputDevice::FindTouch(int fingerId) {
    // Reuses the const search; casting const away is valid because this overload is called on an
    // object that is not const.
    return const_cast<TrackedTouch*>(std::as_const(*this).FindTouch(fingerId));
}

void InputDevice::BeginTouch(const InputChange& change) {
    if (FindTouch(change.fingerId) != nullptr) {
        Debug::LogError(fmt::format("Input: touch {} began while it is already down; ignored", change.fingerId));
        return;
    }
    Touch touch;
    touch.fingerId = change.fingerId;
    touch.position = change.position;
    touch.tapCount = 1;
    touch.phase = TouchPhase::Began;
    // Marked as changed from the start, so an end in the same frame waits and the Began phase
    // lasts a whole frame.
    tracked_.push_back(TrackedTouch{touch, now_, true});
}

void InputDevice::MoveTouch(const InputChange& change) {
    TrackedTouch* tracked = FindTouch(change.fingerId);
    if (tracked == nullptr) {
        Debug::LogError(fmt::format("Input: touch {} moved but it is not down; ignored", change.fingerId));
        return;
    }
    Touch& touch = tracked->touch;
    // A move to the same place is no change: the touch stays stationary and its time since the
    // last change keeps running.
    if (change.position == touch.position) {
        return;
    }
    if (touch.phase != TouchPhase::Stationary) {
        // A second move in the same frame adds to the first; a touch that began keeps no motion.
        if (touch.phase == TouchPhase::Moved) {
            // Needs the old position, so it comes before the assignment below. Moves from 10 to 14
            // to 20 give 4 + 6 = 10.
            touch.deltaPosition += change.position - touch.position;
        }
        touch.position = change.position;
        return;
    }
    touch.deltaPosition = change.position - touch.position;
    touch.position = change.position;
    // Reads changedAt before it is overwritten below.
    touch.deltaTime = static_cast<float>(now_ - tracked->changedAt);
    touch.phase = TouchPhase::Moved;
    tracked->changedAt = now_;
    tracked->changedThisFrame = true;
}

void InputDevice::FinishTouch(const InputChange& change, TouchPhase phase) {
    TrackedTouch* tracked = FindTouch(change.fingerId);
    if (tracked == nullptr) {
        Debug::LogError(fmt::format("Input: touch {} ended but it is not down; ignored", change.fingerId));
        return;
    }
    // Accepts lets this happen only to a touch unchanged in this frame, so deltaPosition is still
    // 0 and the position is the last one seen.
    tracked->touch.phase = phase;
    tracked->touch.deltaTime = static_cast<float>(now_ - tracked->changedAt);
    tracked->changedAt = now_;
    tracked->changedThisFrame = true;
}

void InputDevice::ApplyAxis(const InputChange& change) {
    const bool known =
        change.kind == Kind::SetAxis ? axes_.SetOverride(change.axis, change.value) : axes_.ClearOverride(change.axis);
    // An unknown name is dropped without a message and leaves no mark.
    if (known) {
        changedAxes_.push_back(change.axis);
    }
}

void InputDevice::ApplyAcceleration(const InputChange& change) {
    acceleration_ = change.acceleration;
    accelerationChanged_ = true;
}

bool InputDevice::AnyFingerDown() const {
    return std::any_of(tracked_.begin(), tracked_.end(),
                       [](const TrackedTouch& tracked) { return !IsFinished(tracked.touch.phase); });
}

void InputDevice::FinishFrameStart(float deltaTime) {
    // New touches are appended and removal keeps the order, so the front one is the earliest start
    // still tracked, and it drives the pointer.
    if (!tracked_.empty()) {
        const Touch& first = tracked_.front().touch;
        // A finger landing somewhere is no motion of the pointer.
        if (first.phase == TouchPhase::Began) {
            pointerBefore_ = first.position;
        }
        pointer_ = first.position;
    }
    // The touch is mixed into held_ only. pressed_ keeps what key changes set, so lifting a finger
    // does not release a Mouse0 that was pressed as a key.
    held_ = pressed_;
    held_[static_cast<std::size_t>(KeyCode::Mouse0)] =
        pressed_[static_cast<std::size_t>(KeyCode::Mouse0)] || AnyFingerDown();
    touches_.clear();
    for (const TrackedTouch& tracked : tracked_) {
        touches_.push_back(tracked.touch);
    }
    // Must come last: the reader looks into held_, and the pointer motion is settled above. A
    // touch therefore also presses Fire1, through Mouse0.
    axes_.Update([this](KeyCode key) { return held(key); }, pointer_ - pointerBefore_, scrollDelta_, deltaTime);
}

bool InputDevice::held(KeyCode key) const {
    return IsSlot(key) && held_[static_cast<std::size_t>(key)];
}

bool InputDevice::heldBefore(KeyCode key) const {
    return IsSlot(key) && heldBefore_[static_cast<std::size_t>(key)];
}

bool InputDevice::anyHeld() const {
    return std::find(held_.begin(), held_.end(), true) != held_.end();
}

// A second finger landing while the first is down does not count, since Mouse0 was already held in
// the frame before.
bool InputDevice::anyWentDown() const {
    for (std::size_t slot = 0; slot < held_.size(); ++slot) {
        if (held_[slot] && !heldBefore_[slot]) {
            return true;
        }
    }
    return false;
}

} // namespace engine
