#pragma once

#include "engine/core/Ref.h"

namespace parkgame {

// A listener that calls an operation of a panel while the panel lives: the controls it listens to may outlive
// it, and what they send after it is gone does nothing.
template <class Owner, class Member> auto WhileAlive(engine::Ref<Owner> owner, Member member) {
    return [owner, member](auto... arguments) {
        if (owner) {
            (owner.get()->*member)(arguments...);
        }
    };
}

} // namespace parkgame
