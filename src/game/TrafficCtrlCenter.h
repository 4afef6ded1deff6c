#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/scene/Template.h"
#include "packages/spline/Spline.h"

namespace parkgame {

class AICar;
class RoadNPCAI;

// A level's traffic: it spreads cars along the roads under "CarPath" and pedestrians along the
// footpaths under "WalkPath" when it starts, then each frame visits a few of each, turning those far
// from the player into ghosts that cost neither physics nor drawing, and those near back into agents.
class TrafficCtrlCenter : public engine::Behaviour {
    ENGINE_COMPONENT(TrafficCtrlCenter, engine::Behaviour)
public:
    static constexpr float kAreaSize = 162;
    static constexpr float kPeopleRange = 50;
    static constexpr float kCarRange = 100;

    std::vector<engine::Ref<spline::Spline>> roadList;
    std::vector<engine::Ref<spline::Spline>> walkList;
    std::vector<std::shared_ptr<engine::Template>> carPrefabs;
    std::vector<std::shared_ptr<engine::Template>> peoplePrefabs;
    std::vector<engine::Ref<AICar>> cars;
    std::vector<engine::Ref<RoadNPCAI>> peoples;
    engine::Ref<engine::Transform> playerTarget;
    float creatCarDistance = 10;
    float creatPeopleDistance = 10;
    // Visits of each list per frame.
    int detectTimes = 5;
    // The pedestrians' and the cars' visit cursors; each wraps round its own list.
    int nowdetect = 0;
    int nowCarDetect = 0;
    std::vector<engine::Vector2> activeAreas;

    static void Describe(engine::TypeBuilder<TrafficCtrlCenter>& t);

    static engine::Vector2 GetArea(engine::Vector3 position);
    void FreashActiveArea();
    bool DetectIsInActiveArea(engine::Vector2 area) const;
    bool DetectIsInArea(engine::Vector3 position, float distance) const;
    // The curve parameters at which agents stand on a path of this length.
    static std::vector<float> SpawnParameters(float length, float spacing);

    void Start() override;
    void Update() override;

private:
    void CollectPaths();
    void CreateCars();
    void CreatePeople();
    template <class Agent> void Visit(std::vector<engine::Ref<Agent>>& agents, int& cursor, float range);

    bool noPlayerLogged_ = false;
};

} // namespace parkgame
