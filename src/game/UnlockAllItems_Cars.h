#pragma once

#include "src/game/GDECarData.h"
#include "src/game/UnlockAllItems_Base.h"

namespace parkgame {

// The offer that unlocks every car of the garage.
class UnlockAllItems_Cars : public UnlockAllItems_LimitGood<GDECarData> {
    ENGINE_COMPONENT(UnlockAllItems_Cars, AnalyticsEvent)
public:
    static void Describe(engine::TypeBuilder<UnlockAllItems_Cars>& t) { DescribeOffer(t); }

    void UnlockAllSuccess() override;
};

} // namespace parkgame
