#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "src/game/BusRoadInfo.h"
#include "src/game/DancePeople.h"

namespace parkgame {

// A bus stop, on the object of its bay: once the bay is completed its passengers walk into the
// car's door one every 2 s; when all have boarded the stop is removed and the mission reported.
class BusParkMission : public engine::Behaviour {
    ENGINE_COMPONENT(BusParkMission, engine::Behaviour)
public:
    static constexpr float kBoardingInterval = 2;

    std::vector<engine::Ref<DancePeople>> list;
    engine::Ref<BusRoadInfo> info;
    int nowindex = 0;
    bool detect = false;

    static void Describe(engine::TypeBuilder<BusParkMission>& t);

    void Start() override;
    void Update() override;

    // The bay's message: boarding starts for the car whose "ParkCube" this is.
    void ParkOK(engine::GameObject* obj);
    void NextPeople();

private:
    void SendPerson();
    void Finish();

    bool finished_ = false;
};

} // namespace parkgame
