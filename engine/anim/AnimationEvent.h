#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// A call at a moment of a clip: the operation `functionName` of the components of the animated
// object, with `stringParameter` as its argument.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
};

// Calls the events that a clip of `length` seconds passes on its way from `from` to `to` seconds of
// play: those after `from` up to and including `to`, and with `fromStart` also one at `from` itself.
// A looping clip passes its events again on every round. `events` are sorted by time.
void FireAnimationEvents(GameObject& object, const std::vector<AnimationEvent>& events, double from, double to,
                         double length, bool loop, bool fromStart, std::string_view clipName);

} // namespace engine
