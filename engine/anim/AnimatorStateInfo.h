#pragma once

#include <string_view>

namespace engine {

// What a layer of an animator is playing. The integer part of normalizedTime counts the rounds of a
// looping state; a state that does not loop goes past 1 once it has ended.
struct AnimatorStateInfo {
    int fullPathHash = 0;
    int shortNameHash = 0;
    float normalizedTime = 0;
    float length = 0;
    float speed = 1;
    bool loop = false;

    // True for the state's own name and for its full path "Layer.State".
    bool IsName(std::string_view name) const;
};

} // namespace engine
