/*
 * Maps type names to state behaviour kinds; registering a name again replaces its entry.
 */
#include "engine/anim/StateMachineBehaviour.h"

#include <map>

namespace engine {

namespace {

std::map<std::string, StateMachineBehaviours::Kind, std::less<>>& Kinds() {
    // Built on first use, so registrations made during static initialisation find it ready
    // whatever order the files run in.
    static std::map<std::string, StateMachineBehaviours::Kind, std::less<>> kinds;
    return kinds;
}

} // namespace

const StateMachineBehaviours::Kind* StateMachineBehaviours::Find(std::string_view typeName) {
    auto found = Kinds().find(typeName);
    return found == Kinds().end() ? nullptr : &found->second;
}

void StateMachineBehaviours::Add(std::string_view typeName, Kind kind) {
    Kinds().insert_or_assign(std::string(typeName), std::move(kind));
}

} // namespace engine
