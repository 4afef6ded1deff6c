#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace parkgame {

// Sample calls of the three dialog forms; every answer shows a tip that closes on its button.
class MessageBoxDemo : public engine::Behaviour {
    ENGINE_COMPONENT(MessageBoxDemo, engine::Behaviour)
public:
    static void Describe(engine::TypeBuilder<MessageBoxDemo>& t);

    void ShowOkTip();
    void ShowYesNo();
    void ShowOption();
    void ShowMessage(const std::string& message);
};

} // namespace parkgame
