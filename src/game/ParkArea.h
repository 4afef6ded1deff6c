#pragma once

#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "src/game/ParkInfo.h"
#include "src/game/ParkTriger.h"

namespace parkgame {

// A parking bay: completed when a car sits inside it (centre touched, no edge touched), still, for
// `completeTime` seconds without a break; then it posts its message on the event hub.
class ParkArea : public engine::Behaviour {
    ENGINE_COMPONENT(ParkArea, engine::Behaviour)
public:
    static constexpr float kStillSpeed = 0.1f;

    std::array<engine::Ref<ParkTriger>, 4> Sides;
    engine::Ref<ParkTriger> center;
    float time = 0;
    float completeTime = 2;
    float progress = 0;
    bool succeed = false;
    std::string ParkCompleteSendMessge = "ParkComplete";
    float targetSpeed = 0;
    engine::Ref<ParkInfo> bar;

    static void Describe(engine::TypeBuilder<ParkArea>& t);

    void Update() override;

private:
    bool SideTouched() const;
    float MeasureSpeed() const;
    void Hold();
    void DestroyBar();
};

} // namespace parkgame
