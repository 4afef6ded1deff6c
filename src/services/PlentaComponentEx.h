#pragma once

#include "src/services/SDKComponent.h"

namespace parkgame {

class PlentaComponentEx {
public:
    // Moves the component's object to the world x, keeping its y and z.
    static void SetPX(SDKComponent* component, float x);
};

} // namespace parkgame
