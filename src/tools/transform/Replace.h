#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/scene/Template.h"

namespace parkgame {

// When created, swaps its object for a copy of a resource template standing on the ground below it.
class Replace : public engine::Behaviour {
    ENGINE_COMPONENT(Replace, engine::Behaviour)
public:
    std::shared_ptr<engine::Template> replaceObj;

    static void Describe(engine::TypeBuilder<Replace>& t) { t.field("replaceObj", &Replace::replaceObj); }

    // Without a template it reports that and leaves its object where and as it is.
    void Awake() override;
};

} // namespace parkgame
