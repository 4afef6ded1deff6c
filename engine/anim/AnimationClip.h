#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/core/Asset.h"

namespace engine {

// A motion by name and length, with its events; nothing is posed. Resources::Load<AnimationClip>
// reads a JSON file with the extension ".anim":
//   {"length": 1.5, "loop": false, "events": [{"time": 0.5, "function": "Punch", "string": "Small"}]}
class AnimationClip : public Asset {
public:
    // Null, with an error, for a length that is not above 0.
    static std::shared_ptr<AnimationClip> Create(std::string name, float length, bool loop = false);
    // Throws std::runtime_error for a damaged file.
    static std::shared_ptr<AnimationClip> Parse(std::string name, std::string_view json);

    float length() const { return length_; }
    bool isLooping() const { return loop_; }
    const std::vector<AnimationEvent>& events() const { return events_; }
    // Keeps the events in time order; an event outside the clip is refused with an error.
    void AddEvent(AnimationEvent event);

private:
    AnimationClip(float length, bool loop) : length_(length), loop_(loop) {}

    float length_;
    bool loop_;
    std::vector<AnimationEvent> events_;
};

} // namespace engine
