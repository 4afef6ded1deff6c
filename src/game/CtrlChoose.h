#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace parkgame {

// The control-scheme chooser of the pause panel: three schemes, saved under "CtrlType".
class CtrlChoose : public engine::Behaviour {
    ENGINE_COMPONENT(CtrlChoose, engine::Behaviour)
public:
    static constexpr const char* kCtrlType = "CtrlType";

    std::vector<engine::Ref<engine::GameObject>> yess;
    int nowChoose = 0;

    static void Describe(engine::TypeBuilder<CtrlChoose>& t);

    void Start() override;
    void Freash();
    void Choose1() { Choose(0); }
    void Choose2() { Choose(1); }
    void Choose3() { Choose(2); }

private:
    void Choose(int scheme);
};

} // namespace parkgame
