#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace parkgame {

// A test of the component look-ups by type name: when it starts it finds the first and every
// component of `targetTypeName` on its object and below.
class DemoScript1 : public engine::Behaviour {
    ENGINE_COMPONENT(DemoScript1, engine::Behaviour)
public:
    bool includeInactive = false;
    std::string targetTypeName;
    std::vector<engine::Ref<engine::Component>> list;
    engine::Ref<engine::Component> current;

    static void Describe(engine::TypeBuilder<DemoScript1>& t);

    void Start() override { GetComponentList(); }
    void GetComponentList();
};

} // namespace parkgame
