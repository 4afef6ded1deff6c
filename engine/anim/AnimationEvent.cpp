/*
 * Turns a span of play time into calls on the animated object. FireAnimationEvents unrolls a
 * looping clip into rounds and picks the events whose moment lies in the span; Send delivers each
 * one, or logs an error when no component has the operation.
 */
#include "engine/anim/AnimationEvent.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace engine {

namespace {

bool HasReceiver(const GameObject& object, std::string_view operation) {
    for (const auto& component : object.components()) {
        if (component->GetType().FindOperation(operation) != nullptr) {
            return true;
        }
    }
    return false;
}

void Send(GameObject& object, const AnimationEvent& event, std::string_view clipName) {
    if (!HasReceiver(object, event.functionName)) {
        Debug::LogError("The animation event '" + event.functionName + "' of '" + std::string(clipName) + "' at " +
                            std::to_string(event.time) + " s has no receiver on '" + object.name() + "'",
                        &object);
        return;
    }
    // A receiver has been found above, where the error can name the clip and the time, so
    // SendMessage need not demand one.
    object.SendMessage(event.functionName, Value(event.stringParameter), SendMessageOptions::DontRequireReceiver);
}

} // namespace

void FireAnimationEvents(GameObject& object, const std::vector<AnimationEvent>& events, double from, double to,
                         double length, bool loop, bool fromStart, std::string_view clipName) {
    // A span that stands still fires nothing, except at the start, where an event at that very
    // moment is due.
    if (events.empty() || to < from || (to == from && !fromStart)) {
        return;
    }
    const bool rounds = loop && length > 0;
    // Begins one round early because an event at the clip's end belongs to the round before. With
    // length 2 and a start at 4, the event at 2 s falls on 4 in round 1, not in round 2.
    const double firstRound = rounds ? std::floor(from / length) - 1 : 0;
    const double lastRound = rounds ? std::floor(to / length) : 0;
    // An event may destroy or deactivate the object, so the handle is tested before every call and
    // the remaining events are dropped.
    Ref<GameObject> target(&object);
    for (double round = std::max(0.0, firstRound); round <= lastRound; ++round) {
        for (const AnimationEvent& event : events) {
            const double at = round * length + event.time;
            const bool passed = at > from || (fromStart && at == from);
            if (passed && at <= to && target && target->activeInHierarchy()) {
                Send(*target, event, clipName);
            }
        }
    }
}

} // namespace engine
