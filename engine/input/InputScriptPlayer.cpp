/*
 * Turns a list of timed script events into changes on an input device, frame by frame. Load sorts
 * the events into one queue by time and one by frame number; Advance steps and ends the events
 * under way and then starts those that have fallen due. A start makes the event's first change
 * and, for actions that last, leaves a record that later frames step until its last change is
 * made. A first or last change that the device refuses is tried again in the next frame.
 */
#include "engine/input/InputScriptPlayer.h"

#include <algorithm>
#include <optional>

#include "engine/log/Debug.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Engine.h"

namespace engine {

namespace {

using Action = ScriptEvent::Action;
using Kind = InputChange::Kind;

// Frame times add up in steps of a frame length; an event due "at 2" must not slip a frame.
constexpr double kTimeTolerance = 1e-9;

bool Lasts(Action action) {
    return action == Action::Key || action == Action::Tap || action == Action::Drag || action == Action::Axis;
}

} // namespace

void InputScriptPlayer::Load(std::vector<ScriptEvent> events) {
    waitingByTime_.clear();
    waitingByFrame_.clear();
    // An event with a time goes by time even if it also has a frame; one without a time must have
    // a frame, because the sort and TakeDue dereference it.
    for (ScriptEvent& event : events) {
        (event.at ? waitingByTime_ : waitingByFrame_).push_back(std::move(event));
    }
    std::stable_sort(waitingByTime_.begin(), waitingByTime_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return *a.at < *b.at; });
    std::stable_sort(waitingByFrame_.begin(), waitingByFrame_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return *a.frame < *b.frame; });
}

std::vector<ScriptEvent> InputScriptPlayer::TakeDue(std::int64_t frame, double now) {
    std::vector<ScriptEvent> due;
    due.swap(held_);
    const auto fresh = static_cast<std::ptrdiff_t>(due.size());
    // Ten steps of 0.1 add up to 0.9999999999999999, so without the tolerance an event at 1 would
    // wait one more frame.
    while (!waitingByTime_.empty() && *waitingByTime_.front().at <= now + kTimeTolerance) {
        due.push_back(std::move(waitingByTime_.front()));
        waitingByTime_.pop_front();
    }
    while (!waitingByFrame_.empty() && *waitingByFrame_.front().frame <= frame) {
        due.push_back(std::move(waitingByFrame_.front()));
        waitingByFrame_.pop_front();
    }
    // Held events stay in front in their old order; the ones from both queues are merged by script
    // index. With index 5 held, 7 due by time and 3 due by frame, the result is 5, 3, 7.
    std::sort(due.begin() + fresh, due.end(),
              [](const ScriptEvent& a, const ScriptEvent& b) { return a.index < b.index; });
    return due;
}

void InputScriptPlayer::Advance(InputDevice& device, std::int64_t frame, double now) {
    for (UnderWay& event : underWay_) {
        Step(event, device, frame, now);
    }
    // Ends are made once every event knows whether it ends, so that a key or an axis shared by
    // several events is let go only by the last of them.
    for (UnderWay& event : underWay_) {
        // A refused end clears the flag, so the event survives the erase below and counts as still
        // holding its key or axis; the next Step sets the flag again.
        if (event.ending && !Finish(event, device)) {
            event.ending = false;
        }
    }
    std::erase_if(underWay_, [](const UnderWay& event) { return event.ending; });
    for (ScriptEvent& event : TakeDue(frame, now)) {
        // TakeDue has emptied held_, so what is pushed here is what the next frame tries first.
        if (!Start(event, device, frame, now)) {
            held_.push_back(std::move(event));
        }
    }
}

std::optional<InputChange> InputScriptPlayer::FirstChange(const ScriptEvent& event, int fingerId) {
    switch (event.action) {
    case Action::Key:
        return InputChange{.kind = Kind::PressKey, .key = event.key};
    case Action::Tap:
    case Action::Drag:
        return InputChange{.kind = Kind::BeginTouch, .fingerId = fingerId, .position = event.from};
    case Action::Axis:
        return InputChange{.kind = Kind::SetAxis, .axis = event.axis, .value = event.value};
    case Action::Acceleration:
        return InputChange{.kind = Kind::SetAcceleration, .acceleration = event.acceleration};
    case Action::Mouse:
        return InputChange{.kind = Kind::MoveMouse, .position = event.from};
    case Action::Scroll:
        return InputChange{.kind = Kind::ScrollMouse, .position = event.from};
    case Action::Pause:
    case Action::Focus:
        return std::nullopt;
    }
    return std::nullopt;
}

namespace {

std::string Point(Vector2 point) {
    return "(" + text::FormatFloat(point.x) + ", " + text::FormatFloat(point.y) + ")";
}

// What a scripted event does, for the log of a headless run.
std::string Describe(const ScriptEvent& event) {
    switch (event.action) {
    case ScriptEvent::Action::Key:
        return "key " + EnumToString(event.key);
    case ScriptEvent::Action::Tap:
        return "tap at " + Point(event.from);
    case ScriptEvent::Action::Drag:
        return "drag from " + Point(event.from) + " to " + Point(event.to);
    case ScriptEvent::Action::Axis:
        return "axis " + event.axis + " = " + text::FormatFloat(event.value);
    case ScriptEvent::Action::Acceleration:
        return "acceleration";
    case ScriptEvent::Action::Pause:
        return event.state ? "pause" : "resume";
    case ScriptEvent::Action::Focus:
        return event.state ? "focus" : "focus lost";
    case ScriptEvent::Action::Mouse:
        return "pointer to " + Point(event.from);
    case ScriptEvent::Action::Scroll:
        return "scroll " + Point(event.from);
    }
    return "event";
}

} // namespace

// The device is asked before anything is logged or recorded, so a refused event can be started
// afresh later. The start frame and time are those of the frame that accepts it, not those in the
// script, so a held-back key still gets its full hold.
bool InputScriptPlayer::Start(const ScriptEvent& event, InputDevice& device, std::int64_t frame, double now) {
    const bool touches = event.action == Action::Tap || event.action == Action::Drag;
    UnderWay started{event, frame, now, touches ? FreeFinger(device) : 0};
    std::optional<InputChange> change = FirstChange(event, started.fingerId);
    if (change && !device.Accepts(*change)) {
        return false;
    }
    Debug::Log("Input: " + Describe(event));
    if (change) {
        device.Apply(*change);
    } else if (event.action == Action::Pause) {
        Engine::SetApplicationPaused(event.state);
    } else {
        Engine::SetApplicationFocused(event.state);
    }
    if (Lasts(event.action)) {
        underWay_.push_back(std::move(started));
    }
    return true;
}

void InputScriptPlayer::Step(UnderWay& event, InputDevice& device, std::int64_t frame, double now) {
    // An event must last past the frame it started in, so even a key with a hold of 0 stays down
    // until a later frame.
    if (frame <= event.startFrame) {
        return;
    }
    const ScriptEvent& script = event.event;
    switch (script.action) {
    case Action::Key:
    case Action::Axis:
        event.ending = now + kTimeTolerance >= event.startTime + script.hold;
        return;
    case Action::Tap:
        event.ending = true;
        return;
    case Action::Drag:
        StepDrag(event, device, now);
        return;
    default:
        return;
    }
}

// Moves along the line every frame; the frame after the finger reaches the end, it lifts.
void InputScriptPlayer::StepDrag(UnderWay& event, InputDevice& device, double now) {
    if (event.reachedEnd) {
        event.ending = true;
        return;
    }
    const ScriptEvent& script = event.event;
    const double elapsed = now - event.startTime + kTimeTolerance;
    // A drag of 2 seconds begun at 1.0 is halfway at 2.0, so from (0, 0) to (100, 40) the finger
    // is at about (50, 20). A duration of 0 or less jumps to the end in the first step and avoids
    // the division.
    const double fraction = script.duration <= 0 ? 1.0 : std::min(1.0, elapsed / script.duration);
    event.reachedEnd = fraction >= 1.0;
    const Vector2 position = script.from + (script.to - script.from) * static_cast<float>(fraction);
    device.Apply(InputChange{.kind = Kind::MoveTouch, .fingerId = event.fingerId, .position = position});
}

std::optional<InputChange> InputScriptPlayer::LastChange(const UnderWay& event) const {
    const ScriptEvent& script = event.event;
    switch (script.action) {
    case Action::Key:
        if (KeyHeldByAnother(event)) {
            return std::nullopt;
        }
        return InputChange{.kind = Kind::ReleaseKey, .key = script.key};
    case Action::Tap:
    case Action::Drag:
        return InputChange{.kind = Kind::EndTouch, .fingerId = event.fingerId};
    case Action::Axis:
        // An axis shared with another event under way falls back to that event's value and is
        // cleared only when none is left.
        if (const UnderWay* other = LatestOtherValue(event)) {
            return InputChange{.kind = Kind::SetAxis, .axis = script.axis, .value = other->event.value};
        }
        return InputChange{.kind = Kind::ClearAxis, .axis = script.axis};
    default:
        return std::nullopt;
    }
}

bool InputScriptPlayer::Finish(const UnderWay& event, InputDevice& device) const {
    std::optional<InputChange> change = LastChange(event);
    if (!change) {
        return true;
    }
    if (!device.Accepts(*change)) {
        return false;
    }
    device.Apply(*change);
    return true;
}

// The event being ended has its own flag set and so doesn't match itself; this holds for
// LatestOtherValue too.
bool InputScriptPlayer::KeyHeldByAnother(const UnderWay& event) const {
    return std::any_of(underWay_.begin(), underWay_.end(), [&event](const UnderWay& other) {
        return !other.ending && other.event.action == Action::Key && other.event.key == event.event.key;
    });
}

// Searches from the back because underWay_ is kept in order of starting, so the match is the event
// started last. The pointer is into underWay_ and must not be kept once that vector changes.
const InputScriptPlayer::UnderWay* InputScriptPlayer::LatestOtherValue(const UnderWay& event) const {
    auto found = std::find_if(underWay_.rbegin(), underWay_.rend(), [&event](const UnderWay& other) {
        return !other.ending && other.event.action == Action::Axis && other.event.axis == event.event.axis;
    });
    return found == underWay_.rend() ? nullptr : &*found;
}

// Picks the lowest id that neither a scripted touch nor the device is using. If a scripted drag
// has finger 0 and the device reports 1 in use, the result is 2.
int InputScriptPlayer::FreeFinger(const InputDevice& device) const {
    for (int fingerId = 0;; ++fingerId) {
        const bool scripted = std::any_of(underWay_.begin(), underWay_.end(), [fingerId](const UnderWay& event) {
            return (event.event.action == Action::Tap || event.event.action == Action::Drag) &&
                   event.fingerId == fingerId;
        });
        if (!scripted && !device.IsFingerInUse(fingerId)) {
            return fingerId;
        }
    }
}

} // namespace engine
